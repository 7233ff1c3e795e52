// The demo pair as the system meets it: the pre-flight view of versions and companies, the
// audit triggers and their switch, the spread of change dates, the values a copy must carry
// byte for byte, and how the contingency differs from the origin.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"

#include <QtTest>

#include <memory>

using namespace zuk;
using teste::Contar;
using teste::Linhas;

namespace {

// Returns the first column of every result row as text, in the order the query returns them; no
// rows gives an empty list.
QStringList Coluna(const QString& arquivo, const QString& sql) {
    QStringList valores;
    for (const auto& l : Linhas(arquivo, sql))
        valores << l.first().toString();
    return valores;
}

// Gives an empty string when TBGERSCRIPT has no script of type 1, so a comparison with the
// expected version fails instead of crashing.
QString Versao(const QString& arquivo) {
    // the system's own query, with the LIMIT this backend speaks
    const auto r = Linhas(arquivo, QStringLiteral("SELECT VERSAO_APLICATIVO FROM TBGERSCRIPT "
                                                  "WHERE TIPO_SCRIPT = 1 ORDER BY DATA_EXECUCAO "
                                                  "DESC LIMIT 1"));
    return r.isEmpty() ? QString() : r.first().first().toString();
}

// Returns the audit row count as text so it can be compared with a string literal.
QString Auditoria(const QString& arquivo) {
    return QStringLiteral("%1").arg(Contar(arquivo, QStringLiteral("TBGERLOGAUDITORIA")));
}

} // namespace

// m_par is built once and shared by the tests that only read the pair. A test that writes, such as
// the trigger test, builds its own pair so its rows do not reach the others.
class TstParDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<teste::ParDemo> m_par;

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // QtTest calls initTestCase once, before the first init, so m_par exists in every test
    // function.
    void initTestCase() { m_par = std::make_unique<teste::ParDemo>(); }

    // Building the pair must have pointed ZUK_DADOS at its folder and created both files with the
    // fixed names. Both databases must be in WAL journal mode.
    void ambienteApontaParaOPar() {
        QCOMPARE(qEnvironmentVariable("ZUK_DADOS"), m_par->pasta());
        QVERIFY(QFile::exists(m_par->pasta() + "/ORIGEM.db"));
        QVERIFY(QFile::exists(m_par->pasta() + "/CONTINGENCIA.db"));
        QCOMPARE(teste::ParDemo::nomeOrigem(), QStringLiteral("ORIGEM"));
        QCOMPARE(teste::ParDemo::nomeContingencia(), QStringLiteral("CONTINGENCIA"));
        for (const QString& arquivo : {m_par->origem(), m_par->contingencia()})
            QCOMPARE(teste::LinhaComoTexto(arquivo, "PRAGMA journal_mode").value(0),
                     QStringLiteral("wal"));
    }

    // The system's query must find kVersaoAplicativo in the origin, and the same version in the
    // contingency.
    void passaNaVerificacaoDeVersoesEEmpresas() {
        QCOMPARE(Versao(m_par->origem()),
                 QString::fromUtf8(demo::kVersaoAplicativo.data(), demo::kVersaoAplicativo.size()));
        QCOMPARE(Versao(m_par->contingencia()), Versao(m_par->origem()));
        // a query that forgets the type or the order finds another version
        QVERIFY(teste::LinhaComoTexto(m_par->origem(), "SELECT VERSAO_APLICATIVO FROM TBGERSCRIPT "
                                                       "ORDER BY DATA_EXECUCAO DESC LIMIT 1")
                    .value(0) != Versao(m_par->origem()));
        // Ordering by ID must also miss the right version. So the script rows are laid out so that
        // insertion order and execution-date order disagree, and only the full query gets the
        // correct row.
        QVERIFY(teste::LinhaComoTexto(m_par->origem(), "SELECT VERSAO_APLICATIVO FROM TBGERSCRIPT "
                                                       "WHERE TIPO_SCRIPT = 1 ORDER BY ID DESC "
                                                       "LIMIT 1")
                    .value(0) != Versao(m_par->origem()));

        // Both files list the same two companies, with the same CGC values in the same order.
        const QStringList cgcOrigem = Coluna(m_par->origem(), "SELECT CGC FROM TBGEREMPRESA");
        QCOMPARE(cgcOrigem, (QStringList{"12.345.678/0001-95", "12.345.678/0002-76"}));
        QCOMPARE(Coluna(m_par->contingencia(), "SELECT CGC FROM TBGEREMPRESA"), cgcOrigem);
        QCOMPARE(Coluna(m_par->origem(), "SELECT CODIGO FROM TBGEREMPRESA"),
                 (QStringList{"001", "002"}));
    }

    void gatilhosObedecemAOpcaoDoLogin_data() {
        // The option row is written only for a non-empty value. The first case therefore checks
        // the behaviour when no option exists at all, where the triggers must still fire; only OFF
        // silences them.
        QTest::addColumn<QString>("opcao"); // empty: no option row
        QTest::addColumn<bool>("disparam");
        QTest::newRow("sem opção") << QString() << true;
        QTest::newRow("ON") << "ON" << true;
        QTest::newRow("OFF") << "OFF" << false;
    }
    void gatilhosObedecemAOpcaoDoLogin() {
        QFETCH(QString, opcao);
        QFETCH(bool, disparam);
        // A fresh pair is used here because this test writes to the contingency, and the shared
        // m_par must stay untouched.
        teste::ParDemo par;
        const QString c = par.contingencia();
        // The count starts at zero, so every audit row read below comes from this test's own
        // statements.
        QCOMPARE(Auditoria(c), QStringLiteral("0"));
        if (!opcao.isEmpty())
            teste::Executar(c,
                            QStringLiteral("INSERT OR REPLACE INTO ZUK_OPCOES_LOGIN(LOGIN, "
                                           "OPCAO, VALOR) VALUES ('GRELMO','FIRE_TRIGGERS','%1')")
                                .arg(opcao));
        // One insert and three updates, spread over three tables. When the triggers fire, each
        // statement leaves exactly one audit row, which is read back in ID order.
        teste::Executar(c, "INSERT INTO TBUNICLIFOR (CODIGO, EMPRESA, TIPO, NOME) "
                           "VALUES (900001, '001', 'C', 'Cliente novo')");
        teste::Executar(c, "UPDATE TBUNICLIFOR SET NOME = 'Outro' WHERE CODIGO = 900001");
        teste::Executar(c, "UPDATE TBESTPRODUTO SET DESCRICAO = 'x' WHERE CODIGO_INT = "
                           "(SELECT MIN(CODIGO_INT) FROM TBESTPRODUTO)");
        teste::Executar(c, "UPDATE TBESTENTRADA SET STATUS = 'C' WHERE NUMERO_NF = "
                           "(SELECT MIN(NUMERO_NF) FROM TBESTENTRADA)");
        const auto escritas = Linhas(c, "SELECT TABELA || ':' || OPERACAO || ':' || CHAVE "
                                        "FROM TBGERLOGAUDITORIA ORDER BY ID");
        if (!disparam) {
            QCOMPARE(escritas.size(), 0);
            return;
        }
        // Customer 900001 yields an insert row and then an update row, each carrying its key. The
        // product and inbound-invoice keys depend on the generated data, so only their table and
        // operation prefix is checked.
        QCOMPARE(escritas.size(), 4);
        QCOMPARE(escritas[0].first().toString(), QStringLiteral("TBUNICLIFOR:I:900001"));
        QCOMPARE(escritas[1].first().toString(), QStringLiteral("TBUNICLIFOR:U:900001"));
        QVERIFY(escritas[2].first().toString().startsWith("TBESTPRODUTO:U:"));
        QVERIFY(escritas[3].first().toString().startsWith("TBESTENTRADA:U:"));
    }

    void origemNaoTemGatilhos() {
        // The origin must have no triggers at all, while the contingency must have at least six.
        QCOMPARE(Contar(m_par->origem(), "sqlite_schema", "type = 'trigger'"), 0);
        QVERIFY(Contar(m_par->contingencia(), "sqlite_schema", "type = 'trigger'") >= 6);
    }

    // Each choice of the date filter takes more customers than the shorter one before it.
    void janelasDeDataCrescem() {
        // The windows reach back 0, 1, 3, 7, 15, 30, 90, 180 and 365 days from today, and finally
        // to 1900-01-01, which admits every dated row.
        const QDate hoje = teste::kHojeDemo;
        const QList<QDate> datas = {hoje,
                                    hoje.addDays(-1),
                                    hoje.addDays(-3),
                                    hoje.addDays(-7),
                                    hoje.addDays(-15),
                                    hoje.addDays(-30),
                                    hoje.addDays(-90),
                                    hoje.addDays(-180),
                                    hoje.addDays(-365),
                                    QDate(1900, 1, 1)};
        qint64 anterior = 0;
        for (const QDate& d : datas) {
            // ISO dates compare correctly as text. The strict ">" leaves out rows dated exactly on
            // d, so even the "today" window holds only rows changed after midnight of that day.
            const QString cond =
                QStringLiteral("DATA_ALTERACAO > '%1'").arg(d.toString(Qt::ISODate));
            const qint64 n = Contar(m_par->origem(), "TBUNICLIFOR", cond);
            // Each window must count strictly more customers than the previous one. Two
            // neighbouring windows with equal counts fail here.
            QVERIFY2(n > anterior, qPrintable(cond));
            // both companies changed something in every window
            QVERIFY2(Contar(m_par->origem(), "TBUNICLIFOR", cond + " AND EMPRESA = '001'") > 0 &&
                         Contar(m_par->origem(), "TBUNICLIFOR", cond + " AND EMPRESA = '002'") > 0,
                     qPrintable(cond));
            anterior = n;
        }
        // rows without a change date stay out even of the widest window
        QVERIFY(anterior < Contar(m_par->origem(), "TBUNICLIFOR"));
        QVERIFY(Contar(m_par->origem(), "TBUNICLIFOR", "DATA_ALTERACAO IS NULL") > 0);
        // Nothing may be dated tomorrow or later, so the generated changes never run ahead of
        // kHojeDemo.
        QCOMPARE(Contar(m_par->origem(), "TBUNICLIFOR",
                        QStringLiteral("DATA_ALTERACAO >= '%1'")
                            .arg(hoje.addDays(1).toString(Qt::ISODate))),
                 0);
    }

    // Every nullable column of the customers (one of each declared type) holds NULLs.
    void nulosEmCadaTipo() {
        QSet<QString> tipos;
        for (const auto& c : Linhas(m_par->origem(), "PRAGMA table_info(TBUNICLIFOR)")) {
            const QString nome = c[1].toString();
            if (c[3].toInt() != 0)
                continue;
            // Cutting at "(" drops the size: "VARCHAR(60)" becomes "VARCHAR" and "NUMERIC(15,2)"
            // becomes "NUMERIC".
            tipos << c[2].toString().section('(', 0, 0);
            QVERIFY2(Contar(m_par->origem(), "TBUNICLIFOR", nome + " IS NULL") > 0,
                     qPrintable(nome));
        }
        const QSet<QString> esperados = {
            "VARCHAR", "CHAR",   "LONG VARCHAR", "INTEGER", "SMALLINT",  "BIGINT",     "BIT",
            "NUMERIC", "DOUBLE", "DATE",         "TIME",    "TIMESTAMP", "LONG BINARY"};
        // The comparison is exact, so a declared type that gains or loses a nullable customer
        // column makes this test fail.
        QCOMPARE(tipos, esperados);
    }

    // Each row is a condition that at least one row of the origin table must meet.
    void valoresDificeisPresentes_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("condicao");
        // Inside the SQL literal, '' stands for one single quote, so this matches names that
        // contain an apostrophe.
        QTest::newRow("aspas simples") << "TBUNICLIFOR"
                                       << "FANTASIA LIKE '%''%'";
        QTest::newRow("aspas duplas") << "TBUNICLIFOR"
                                      << "FANTASIA LIKE '%\"%'";
        QTest::newRow("acentos") << "TBUNICLIFOR"
                                 << "NOME LIKE '%ç%' OR NOME LIKE '%ã%'";
        QTest::newRow("é") << "TBESTPRODUTO"
                           << "OBSERVACAO LIKE '%é%'";
        QTest::newRow("fora do plano básico") << "TBUNICLIFOR"
                                              << "FANTASIA LIKE '%😀%' OR "
                                                 "FANTASIA LIKE '%𝄞%' OR "
                                                 "FANTASIA LIKE '%🍇%'";
        QTest::newRow("quebra de linha") << "TBUNICLIFOR"
                                         << "OBSERVACAO LIKE '%' || char(10) || '%'";
        // instr on the blob finds a zero byte anywhere in the photo, not only at the end.
        QTest::newRow("bytes com zero") << "TBUNICLIFOR"
                                        << "instr(FOTO, x'00') > 0";
        QTest::newRow("binário vazio") << "TBUNICLIFOR"
                                       << "typeof(FOTO) = 'blob' AND length(FOTO) = 0";
        QTest::newRow("valor zero") << "TBUNICLIFOR"
                                    << "LIMITE = 0";
        QTest::newRow("valor negativo") << "TBUNICLIFOR"
                                        << "LIMITE < 0";
        // 4294967296 is 2^32, so a match needs an integer that does not fit in 32 bits.
        QTest::newRow("inteiro de 64 bits") << "TBUNICLIFOR"
                                            << "ID_EXTERNO > 4294967296";
        QTest::newRow("hora do dia") << "TBUNICLIFOR"
                                     << "HORA_CONTATO > '12:00:00'";
        QTest::newRow("entrada com status C") << "TBESTENTRADA"
                                              << "STATUS = 'C'";
        QTest::newRow("entrada com outro status") << "TBESTENTRADA"
                                                  << "STATUS <> 'C'";
        // NULL fails both "= 'C'" and "<> 'C'", so the missing status needs its own row to be
        // covered.
        QTest::newRow("entrada sem status") << "TBESTENTRADA"
                                            << "STATUS IS NULL";
    }
    void valoresDificeisPresentes() {
        QFETCH(QString, tabela);
        QFETCH(QString, condicao);
        QVERIFY(Contar(m_par->origem(), tabela, condicao) > 0);
    }

    // Texts are stored as UTF-8, characters outside the Basic Multilingual Plane included.
    void textosGuardadosEmUtf8() {
        // CAST AS BLOB returns the stored bytes unchanged, so they can be compared with the UTF-8
        // encoding of the text read back.
        const auto achados =
            Linhas(m_par->origem(), "SELECT FANTASIA, CAST(FANTASIA AS BLOB) FROM TBUNICLIFOR "
                                    "WHERE FANTASIA LIKE '%😀%' OR FANTASIA LIKE '%🍇%' "
                                    "OR FANTASIA LIKE '%𝄞%'");
        QVERIFY(!achados.isEmpty());
        for (const auto& l : achados) {
            const QString texto = l[0].toString();
            // A high surrogate in the QString proves that a character outside the Basic
            // Multilingual Plane came back whole.
            QVERIFY(std::any_of(texto.begin(), texto.end(),
                                [](QChar c) { return c.isHighSurrogate(); }));
            QCOMPARE(l[1].toByteArray(), texto.toUtf8());
        }
    }

    // Passwords are stored as the server's HASH writes them (lower case) and found with the
    // upper-case digest the login sends.
    void senhaDoUsuarioSemAcesso() {
        const QByteArray senha(demo::kSenhaUsuarioSemAcesso.data(),
                               demo::kSenhaUsuarioSemAcesso.size());
        // toHex produces lower-case hex, matching what the stored password holds.
        const QString digesto =
            QString::fromLatin1(QCryptographicHash::hash(senha, QCryptographicHash::Md5).toHex());
        const QString usuario =
            QString::fromLatin1(demo::kUsuarioSemAcesso.data(), demo::kUsuarioSemAcesso.size());
        QCOMPARE(Contar(m_par->origem(), "TBGERSENHA",
                        QStringLiteral("NOME = '%1' AND SENHA = '%2'").arg(usuario, digesto)),
                 1);
        // The row must also be found with a lower-case user name and an upper-case digest. That
        // holds only if NOME and SENHA compare without regard to case.
        QCOMPARE(Contar(m_par->origem(), "TBGERSENHA",
                        QStringLiteral("NOME = '%1' AND SENHA = '%2'")
                            .arg(usuario.toLower(), digesto.toUpper())),
                 1);
        // an ERP user, with ERP access rows, but none for the system's programs
        QVERIFY(Contar(m_par->origem(), "TBGERACESSO",
                       QStringLiteral("USUARIO = '%1'").arg(usuario)) > 0);
        // Nothing in the origin may belong to the system itself: no access rows for its programs,
        // no users whose names start with ZUK, and no config or parameter tables.
        QCOMPARE(Contar(m_par->origem(), "TBGERACESSO", "PROGRAMA IN ('ZUK999E', 'ZUK000E')"), 0);
        QCOMPARE(Contar(m_par->origem(), "TBGERSENHA", "NOME LIKE 'ZUK%'"), 0);
        QCOMPARE(
            Contar(m_par->origem(), "sqlite_schema", "name IN ('TBZUKCONFIG', 'TBZUKPARAMETROS')"),
            0);
    }

    // The contingency is an older, partial copy: some origin rows missing, some stale, some of
    // its own.
    void contingenciaEhCopiaParcialEAntiga_data() {
        // Each row names a table and an SQL expression that builds its key. Composite keys are
        // joined with "/" so that the parts stay apart.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave");
        QTest::newRow("clientes") << "TBUNICLIFOR"
                                  << "CODIGO";
        QTest::newRow("produtos") << "TBESTPRODUTO"
                                  << "CODIGO_INT";
        QTest::newRow("preços") << "TBESTITENSTABELAPRECO"
                                << "TABELA || '/' || PRODUTO";
        QTest::newRow("estoque") << "TBESTPRODUTO_ALMOX"
                                 << "EMPRESA||'/'||ALMOX||'/'||PRODUTO||'/'||COR||'/'||TAMANHO";
        QTest::newRow("entradas") << "TBESTENTRADA"
                                  << "EMPRESA||'/'||FORNECEDOR||'/'||SERIE||'/'||NUMERO_NF";
    }
    void contingenciaEhCopiaParcialEAntiga() {
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        // The key comes first, so l.first() is the key, and the whole row, key included, is
        // compared. If a key repeats, the later row replaces the earlier one in the hash.
        const QString sql = QStringLiteral("SELECT %1, * FROM %2").arg(chave, tabela);
        QHash<QString, QVariantList> origem, contingencia;
        for (const auto& l : Linhas(m_par->origem(), sql))
            origem.insert(l.first().toString(), l);
        for (const auto& l : Linhas(m_par->contingencia(), sql))
            contingencia.insert(l.first().toString(), l);
        int faltam = 0, iguais = 0, antigas = 0, proprias = 0;
        // Every origin key counts once: missing from the contingency, identical there, or present
        // with different values (stale).
        for (auto it = origem.cbegin(); it != origem.cend(); ++it) {
            if (!contingencia.contains(it.key()))
                ++faltam;
            else if (contingencia.value(it.key()) == it.value())
                ++iguais;
            else
                ++antigas;
        }
        // Keys found only in the contingency are its own rows. All four counts must be above zero
        // for the table to pass.
        for (auto it = contingencia.cbegin(); it != contingencia.cend(); ++it)
            proprias += origem.contains(it.key()) ? 0 : 1;
        QVERIFY2(faltam > 0 && iguais > 0 && antigas > 0 && proprias > 0,
                 qPrintable(QStringLiteral("faltam %1, iguais %2, antigas %3, próprias %4")
                                .arg(faltam)
                                .arg(iguais)
                                .arg(antigas)
                                .arg(proprias)));
    }

    // Each of these tables must hold rows for both companies, in both files.
    void tabelasDeLimpezaTemAsDuasEmpresas_data() {
        QTest::addColumn<QString>("tabela");
        for (const char* t :
             {"TBESTLIGCONDICAO", "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
              "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void tabelasDeLimpezaTemAsDuasEmpresas() {
        QFETCH(QString, tabela);
        for (const QString& arquivo : {m_par->origem(), m_par->contingencia()}) {
            QVERIFY(Contar(arquivo, tabela, "EMPRESA = '001'") > 0);
            QVERIFY(Contar(arquivo, tabela, "EMPRESA = '002'") > 0);
        }
    }

    // Items of inbound invoices whose header in the contingency is not closed exist, so the
    // destination's condition on the header's status decides.
    void itensDeEntradaComCabecalhoNaoFechado() {
        // A correlated subquery matches an item to its header on all four key columns; %1 takes
        // the condition on the header's status.
        const QString sobCabecalho = QStringLiteral(
            "EXISTS (SELECT 1 FROM TBESTENTRADA E WHERE E.EMPRESA = TBESTITENSENTRADA.EMPRESA "
            "AND E.FORNECEDOR = TBESTITENSENTRADA.FORNECEDOR AND E.SERIE = TBESTITENSENTRADA.SERIE "
            "AND E.NUMERO_NF = TBESTITENSENTRADA.NUMERO_NF AND %1)");
        const QString c = m_par->contingencia();
        QVERIFY(Contar(c, "TBESTITENSENTRADA", sobCabecalho.arg("E.STATUS = 'C'")) > 0);
        // NULL is tested explicitly because "STATUS <> 'C'" is not true for a NULL status. Without
        // that, items under headers with no status would not be counted.
        QVERIFY(Contar(c, "TBESTITENSENTRADA",
                       sobCabecalho.arg("(E.STATUS IS NULL OR E.STATUS <> 'C')")) > 0);
    }
};

QTEST_GUILESS_MAIN(TstParDemo)
#include "tst_ParDemo.moc"
