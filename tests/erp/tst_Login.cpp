/*
 * Checks the login functions with Qt Test's data-driven slots: each *_data slot builds rows of
 * inputs and expected results, and the matching slot fetches one row per run and compares.
 * BytesParaHex and DigestoSenha are checked on their own. Acessar runs against a fresh ParErp pair
 * whose origin PrepararBanco has made ready. Each row checks the outcome, the chosen program code,
 * the texts collected by GravadorMensagens and how many times the termination callback ran. init
 * and cleanup call ReiniciarEstado around every slot, so checks that expect an empty
 * ProgramaAcesso or no remembered user see no state left by an earlier row.
 */
#include "apoio/EstadoProcesso.h"
#include "ApoioErp.h"
#include "core/uGlobals.h"
#include "erp/Login.h"
#include "erp/PrepararBanco.h"
#include "erp/ValidacaoBancos.h"

#include <QCryptographicHash>
#include <QTest>

using namespace zuk;
using namespace zuk::teste;

// Lets DesfechoLogin be used as a QTest column type and read back with QFETCH; without it
// addColumn<DesfechoLogin> does not compile.
Q_DECLARE_METATYPE(zuk::DesfechoLogin)

class TstLogin : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }

    void bytesParaHex_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("hex");
        QTest::newRow("vazio") << QByteArray() << QString();
        // The length 4 is passed because the literal starts with a NUL byte; without it the array
        // would stop at the first zero and the row would test an empty array. 0x0a becoming "0A"
        // shows every byte gives two digits, zero-padded and uppercase.
        QTest::newRow("extremos") << QByteArray("\x00\xff\x0a\xa0", 4) << "00FF0AA0";
        QTest::newRow("todos os digitos")
            << QByteArray::fromHex("0123456789abcdef") << "0123456789ABCDEF";
    }
    void bytesParaHex() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, hex);
        QCOMPARE(BytesParaHex(bytes), hex);
    }

    // MD5 of one byte per UTF-16 unit, '?' for every unit from 128 up (both halves of a
    // character outside the basic plane included).
    void digestoSenha_data() {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("vazia") << QString() << QByteArray();
        QTest::newRow("ascii") << "hv3r@KK" << QByteArray("hv3r@KK");
        QTest::newRow("brancos mantidos") << " a b " << QByteArray(" a b ");
        QTest::newRow("cedilha") << "çx" << QByteArray("?x");
        QTest::newRow("acentos") << "ÁéÕ1" << QByteArray("???1");
        // These four UTF-8 bytes make one character outside the basic plane, which QString holds
        // as two UTF-16 units, so it gives two '?' after the 'a'.
        QTest::newRow("fora do plano basico")
            << QString::fromUtf8("a\xF0\x9F\x98\x80") << QByteArray("a??");
        // 127 and 128 bracket the cut-off: 127 passes through as the byte 0x7f, and 128 is the
        // first unit replaced by '?'.
        QTest::newRow("limite 127") << QString(QChar(127)) << QByteArray("\x7f");
        QTest::newRow("limite 128") << QString(QChar(128)) << QByteArray("?");
    }
    void digestoSenha() {
        QFETCH(QString, senha);
        QFETCH(QByteArray, bytes);
        // The expected value hashes the row's raw bytes with the same library call and uppercases
        // the hex, so each row fixes only which bytes get hashed; digestoConhecido pins the output
        // itself.
        const QString esperado = QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
        QCOMPARE(DigestoSenha(senha), esperado);
    }

    void digestoConhecido() {
        // Fixed 32-digit uppercase digests pin the format without relying on QCryptographicHash,
        // which the data rows use to build their own expectations.
        QCOMPARE(DigestoSenha(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
        QCOMPARE(DigestoSenha(QStringLiteral("abc")),
                 QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
        // A typed ç and a stored '?' give the same digest; the CAIXA row in acessar relies on this
        // to accept "çaixa" against "?aixa".
        QCOMPARE(DigestoSenha(QStringLiteral("çx")), DigestoSenha(QStringLiteral("?x")));
    }

    void acessar_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<DesfechoLogin>("desfecho");
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QStringList>("mensagens");

        // Every refusal gives exactly this one message and every denial the other, with no program
        // code.
        const QStringList invalido{kMensagemLoginInvalido};
        const QStringList negado{kMensagemAcessoNegadoLogin};
        // The passwords match what PrepararBanco seeds for its two users: the manager gets ZUK999E
        // and the ordinary user ZUK000E, with no message shown.
        QTest::newRow("gerente") << "ZUKGERENTE"
                                 << "hv3r@KK" << DesfechoLogin::Aceito << "ZUK999E"
                                 << QStringList();
        QTest::newRow("usuario") << "ZUKUSUARIO"
                                 << "hv3r@LL" << DesfechoLogin::Aceito << "ZUK000E"
                                 << QStringList();
        QTest::newRow("senha do outro")
            << "ZUKGERENTE"
            << "hv3r@LL" << DesfechoLogin::Recusado << QString() << invalido;
        // Blanks are not trimmed at login: the trailing space changes the digest, so the row is
        // refused.
        QTest::newRow("senha com branco")
            << "ZUKGERENTE"
            << "hv3r@KK " << DesfechoLogin::Recusado << QString() << invalido;
        QTest::newRow("usuario desconhecido")
            << "NINGUEM"
            << "hv3r@KK" << DesfechoLogin::Recusado << QString() << invalido;
        QTest::newRow("usuario vazio")
            << QString() << "hv3r@KK" << DesfechoLogin::Recusado << QString() << invalido;
        QTest::newRow("senha vazia")
            << "ZUKGERENTE" << QString() << DesfechoLogin::Recusado << QString() << invalido;
        // Quote and SQL text in the name are refused like any unknown user; the count check at the
        // end of acessar shows the DELETE never ran.
        QTest::newRow("aspa no nome")
            << "ZUKGERENTE' OR '1'='1"
            << "hv3r@KK" << DesfechoLogin::Recusado << QString() << invalido;
        QTest::newRow("sql no nome")
            << "X'; DELETE FROM DBA.TBGERSENHA; --"
            << "hv3r@KK" << DesfechoLogin::Recusado << QString() << invalido;
        // Correct credentials for a user without access to ZUK give Negado instead of Recusado.
        QTest::newRow("sem acesso ao zuk") << ParErp::kUsuarioSemAcesso << ParErp::kSenhaSemAcesso
                                           << DesfechoLogin::Negado << QString() << negado;
        // The filter lets another letter case through; only the exact code makes a manager.
        QTest::newRow("codigo em minusculas")
            << "CAIXA"
            << "çaixa" << DesfechoLogin::Aceito << "ZUK000E" << QStringList();
    }
    void acessar() {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(DesfechoLogin, desfecho);
        QFETCH(QString, programa);
        QFETCH(QStringList, mensagens);

        ParErp par;
        // Every row builds and prepares its own databases, so the seeded users exist and earlier
        // rows leave no trace.
        PrepararBanco(par.origem());
        // CAIXA's password is "?aixa" as the ERP stored it: the typed ç hashes to '?'.
        par.criarUsuario("CAIXA", "?aixa", {"zuk999e"});
        // Counted before the login so the last check can prove that no row of TBGERSENHA was added
        // or deleted.
        const qint64 usuarios = par.inteiro(Lado::Origem, "SELECT count(*) FROM TBGERSENHA");

        GravadorMensagens<> caixa;
        int terminar = 0;
        const ResultadoLogin resultado =
            Acessar(par.origem(), par.destino(), usuario, senha, caixa, [&] { ++terminar; });
        QCOMPARE(resultado.desfecho, desfecho);
        QCOMPARE(resultado.programa, programa);
        // ProgramaAcesso must equal the returned code; on refusal it stays empty because init
        // reset it.
        QCOMPARE(G().ProgramaAcesso, programa);
        QCOMPARE(caixa.textos, mensagens);
        QCOMPARE(terminar, 0);
        QCOMPARE(par.inteiro(Lado::Origem, "SELECT count(*) FROM TBGERSENHA"), usuarios);
    }

    // A denial leaves the code of an earlier login as it was.
    void negacaoMantemPrograma() {
        ParErp par;
        PrepararBanco(par.origem());
        G().ProgramaAcesso = kProgramaGerente;
        GravadorMensagens<> caixa;
        const ResultadoLogin resultado =
            Acessar(par.origem(), par.destino(), ParErp::kUsuarioSemAcesso, ParErp::kSenhaSemAcesso,
                    caixa, {});
        QCOMPARE(resultado.desfecho, DesfechoLogin::Negado);
        QCOMPARE(G().ProgramaAcesso, kProgramaGerente);
    }

    // The checks run before the password is looked at, so a wrong password against mismatched
    // databases ends the program; empty fields are refused before anything is read.
    void verificacoesAntesDaSenha_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<DesfechoLogin>("desfecho");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("terminar");
        QTest::newRow("senha errada")
            << "ZUKGERENTE"
            << "errada" << DesfechoLogin::BancosDiferentes << kMensagemVersoesDiferentes << 1;
        QTest::newRow("senha certa")
            << "ZUKGERENTE"
            << "hv3r@KK" << DesfechoLogin::BancosDiferentes << kMensagemVersoesDiferentes << 1;
        QTest::newRow("campo vazio")
            << "ZUKGERENTE" << QString() << DesfechoLogin::Recusado << kMensagemLoginInvalido << 0;
    }
    void verificacoesAntesDaSenha() {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(DesfechoLogin, desfecho);
        QFETCH(QString, mensagem);
        QFETCH(int, terminar);
        ParErp par;
        PrepararBanco(par.origem());
        // Giving the destination the version 9.9.9 makes the two sides disagree, so the database
        // check fails.
        par.definirVersao(Lado::Destino, "9.9.9");
        GravadorMensagens<> caixa;
        int pedidos = 0;
        const ResultadoLogin resultado =
            Acessar(par.origem(), par.destino(), usuario, senha, caixa, [&] { ++pedidos; });
        QCOMPARE(resultado.desfecho, desfecho);
        // Each row yields exactly one message: the empty-field refusal comes before the version
        // check and shows no version message.
        QCOMPARE(caixa.textos, QStringList{mensagem});
        // A mismatch calls the termination callback once, whether or not the password is right.
        QCOMPARE(pedidos, terminar);
        QCOMPARE(G().ProgramaAcesso, QString());
    }

    void enterAcessa_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("acessa");
        QTest::newRow("enter") << 13 << "x" << true;
        // Surrounding blanks still let Enter log in, and blanks alone count as empty, although the
        // login itself keeps blanks.
        QTest::newRow("enter com brancos em volta") << 13 << " x " << true;
        QTest::newRow("enter sem senha") << 13 << QString() << false;
        QTest::newRow("enter so brancos") << 13 << "   " << false;
        // A key other than 13 never logs in, even with a password typed.
        QTest::newRow("outra tecla") << 9 << "x" << false;
    }
    void enterAcessa() {
        QFETCH(int, tecla);
        QFETCH(QString, senha);
        QFETCH(bool, acessa);
        QCOMPARE(EnterAcessa(tecla, senha), acessa);
    }

    void portaConfiguracao_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<bool>("abre");
        QTest::newRow("antes do login") << QString() << false;
        QTest::newRow("usuario") << "ZUK000E" << false;
        QTest::newRow("gerente") << "ZUK999E" << true;
        // The code comparison is case-sensitive: only the exact uppercase manager code opens the
        // configuration.
        QTest::newRow("gerente em minusculas") << "zuk999e" << false;
    }
    void portaConfiguracao() {
        QFETCH(QString, programa);
        QFETCH(bool, abre);
        G().ProgramaAcesso = programa;
        GravadorMensagens<> caixa;
        QCOMPARE(PodeAbrirConfiguracao(caixa), abre);
        // Every refusal adds kMensagemAcessoNegado exactly once, and an allowed open adds nothing.
        QCOMPARE(caixa.textos, abre ? QStringList() : QStringList{kMensagemAcessoNegado});
    }

    void usuarioLembrado() {
        // A name typed in lowercase comes back in uppercase after passing through UsuarioDigitado
        // and LembrarUsuario.
        LembrarUsuario(UsuarioDigitado(QStringLiteral("zukusuario")));
        QCOMPARE(UsuarioLembrado(), QStringLiteral("ZUKUSUARIO"));
    }
};

// Builds main with a QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstLogin)
#include "tst_Login.moc"
