/*
 * Checks when ValidarBancos accepts an origin and destination pair and when it refuses one. Each
 * case builds a fresh ParErp, collects the texts shown through a GravadorMensagens and counts how
 * often the last argument is called. A pass returns true with no text and no call. A refusal
 * returns false with exactly one text and one call. A database error instead leaves ValidarBancos
 * as an exception, with neither.
 */
#include "apoio/EstadoProcesso.h"
#include "ApoioErp.h"
#include "erp/ValidacaoBancos.h"

#include <QTest>

using namespace zuk;
using namespace zuk::teste;

class TstValidacaoBancos : public QObject {
    Q_OBJECT

private slots:
    // Resetting before and after each case means a change a case makes, such as the destination
    // slot rebound in mesmoBancoRecusado, never reaches the next one.
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // The demo pair as built has matching versions and companies, so it is the baseline that must
    // pass untouched.
    void parDemoPassa() {
        ParErp par;
        GravadorMensagens<> caixa;
        int pedidos = 0;
        QVERIFY(ValidarBancos(par.origem(), par.destino(), caixa, [&] { ++pedidos; }));
        QCOMPARE(caixa.textos, QStringList());
        QCOMPARE(pedidos, 0);
    }

    // One database as both origin and destination passes every comparison, and the clean-ups
    // would then empty the official company's rules in the official database: refused first.
    void mesmoBancoRecusado() {
        ParErp par;
        // This rebinds the destination slot to the database the origin already uses. The expected
        // message quotes the two names in different case, yet the pair is still taken as one
        // database.
        CriarConexao(SlotConexao::Destino, QStringLiteral("origem"), QStringLiteral("localhost"));
        GravadorMensagens<> caixa;
        int pedidos = 0;
        QVERIFY(!ValidarBancos(par.origem(), par.destino(), caixa, [&] { ++pedidos; }));
        QCOMPARE(caixa.textos.size(), 1);
        // Only the start is compared because the message goes on past this prefix; QVERIFY2 prints
        // the actual text when it does not match.
        QVERIFY2(caixa.textos.first().startsWith(
                     QStringLiteral("O banco de origem \"ORIGEM\" e o banco de destino "
                                    "\"origem\" são o mesmo banco de dados")),
                 qPrintable(caixa.textos.first()));
        QCOMPARE(pedidos, 1);
    }

    // Versions compare exactly; company lists compare entry by entry in the order the rows
    // arrive, duplicates kept.
    void diferencas_data() {
        QTest::addColumn<QString>("versaoOrigem");
        QTest::addColumn<QString>("versaoDestino");
        QTest::addColumn<QStringList>("empresasOrigem");
        QTest::addColumn<QStringList>("empresasDestino");
        QTest::addColumn<QString>("mensagem"); // empty: the check passes

        // These are two company identifiers, reused below in other orders and with other
        // repetitions to build each list.
        const QStringList duas{"11.111.111/0001-11", "22.222.222/0001-22"};
        const QString versoes = kMensagemVersoesDiferentes;
        const QString empresas = kMensagemEmpresasDiferentes;
        // The rows with a case change, a trailing blank or one side empty all fail, so versions
        // count as equal only when identical, both empty included.
        QTest::newRow("iguais") << "5.2.10a"
                                << "5.2.10a" << duas << duas << QString();
        QTest::newRow("versao em maiusculas") << "5.2.10a"
                                              << "5.2.10A" << duas << duas << versoes;
        QTest::newRow("versao com branco") << "5.2.10a"
                                           << "5.2.10a " << duas << duas << versoes;
        QTest::newRow("sem versao nos dois") << QString() << QString() << duas << duas << QString();
        QTest::newRow("sem versao num so") << QString() << "5.2.10a" << duas << duas << versoes;
        // The rows from here on show that order, repetition counts, letter case and length all
        // count; only identical lists pass, duplicates included.
        QTest::newRow("outra ordem")
            << "5.2.10a"
            << "5.2.10a" << duas << QStringList{duas.at(1), duas.at(0)} << empresas;
        QTest::newRow("duplicada num so")
            << "5.2.10a"
            << "5.2.10a" << duas << QStringList{duas.at(0), duas.at(1), duas.at(1)} << empresas;
        QTest::newRow("mesmo conjunto outras repeticoes")
            << "5.2.10a"
            << "5.2.10a" << QStringList{duas.at(0), duas.at(0), duas.at(1)}
            << QStringList{duas.at(0), duas.at(1), duas.at(1)} << empresas;
        QTest::newRow("duplicadas iguais") << "5.2.10a"
                                           << "5.2.10a" << QStringList{duas.at(0), duas.at(0)}
                                           << QStringList{duas.at(0), duas.at(0)} << QString();
        QTest::newRow("cgc em outra caixa")
            << "5.2.10a"
            << "5.2.10a" << QStringList{"ab.cde"} << QStringList{"AB.CDE"} << empresas;
        QTest::newRow("uma a menos") << "5.2.10a"
                                     << "5.2.10a" << duas << duas.mid(0, 1) << empresas;
    }
    void diferencas() {
        QFETCH(QString, versaoOrigem);
        QFETCH(QString, versaoDestino);
        QFETCH(QStringList, empresasOrigem);
        QFETCH(QStringList, empresasDestino);
        QFETCH(QString, mensagem);

        ParErp par;
        // Both sides' version and company rows are set before validating, so each row controls
        // every compared value.
        par.definirVersao(Lado::Origem, versaoOrigem);
        par.definirVersao(Lado::Destino, versaoDestino);
        par.definirEmpresas(Lado::Origem, empresasOrigem);
        par.definirEmpresas(Lado::Destino, empresasDestino);

        GravadorMensagens<> caixa;
        int pedidos = 0;
        const bool passou = ValidarBancos(par.origem(), par.destino(), caixa, [&] { ++pedidos; });
        // The check passes exactly when the row expects no message; otherwise it shows that one
        // constant and calls the callback once.
        QCOMPARE(passou, mensagem.isEmpty());
        QCOMPARE(caixa.textos, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(pedidos, mensagem.isEmpty() ? 0 : 1);
    }

    // The version is compared first: on a mismatch the company tables are never read (here
    // they are gone, and reading them would fail).
    void versaoAntesDasEmpresas() {
        ParErp par;
        // The version differs and both company tables are gone. Reading them would throw, as
        // erroDoBancoSegueAdiante shows, so a refusal with only the version message proves the
        // companies were never read.
        par.definirVersao(Lado::Destino, "0.0.1");
        par.executar(Lado::Origem, "DROP TABLE TBGEREMPRESA");
        par.executar(Lado::Destino, "DROP TABLE TBGEREMPRESA");
        GravadorMensagens<> caixa;
        int pedidos = 0;
        QVERIFY(!ValidarBancos(par.origem(), par.destino(), caixa, [&] { ++pedidos; }));
        QCOMPARE(caixa.textos, QStringList{kMensagemVersoesDiferentes});
        QCOMPARE(pedidos, 1);
    }

    // A database error is not a mismatch: it goes on to the caller, nobody is told, nothing
    // ends.
    void erroDoBancoSegueAdiante() {
        ParErp par;
        // With versions equal, the company comparison is reached and reads the dropped destination
        // table.
        par.executar(Lado::Destino, "DROP TABLE TBGEREMPRESA");
        GravadorMensagens<> caixa;
        int pedidos = 0;
        QVERIFY_THROWS_EXCEPTION(
            db::DbError, ValidarBancos(par.origem(), par.destino(), caixa, [&] { ++pedidos; }));
        QCOMPARE(caixa.textos, QStringList());
        QCOMPARE(pedidos, 0);
    }
};

QTEST_GUILESS_MAIN(TstValidacaoBancos)
#include "tst_ValidacaoBancos.moc"
