#include "apoio/EstadoProcesso.h"
#include "ApoioErp.h"
#include "core/Falhas.h"
#include "erp/PrepararBanco.h"

#include <QCryptographicHash>
#include <QTest>

using namespace zuk;
using namespace zuk::teste;

namespace {

QString Md5(const char* texto) {
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex());
}

// What the preparation leaves in the origin, as one comparable text per object.
QStringList Estado(ParErp& par) {
    QStringList estado;
    estado << par.coluna(Lado::Origem, "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "name LIKE 'TBZUK%' ORDER BY rowid");
    estado << par.coluna(Lado::Origem,
                         "SELECT PROGRAMA || '|' || SISTEMA || '|' || TIPO || '|' || DESCRICAO || "
                         "'|' || LIMITE_DIAS || '|' || ifnull(PERMITEVINCULARIMPRESSO, 'NULL') || "
                         "'|' || ifnull(DESCRICAOPESQUISA, 'NULL') FROM TBGERPROGRAMAS WHERE "
                         "PROGRAMA LIKE 'ZUK%' ORDER BY rowid");
    estado << par.coluna(Lado::Origem,
                         "SELECT NOME || '|' || NIVEL || '|' || NOMECOMPLETO || '|' || ACESSO || "
                         "'|' || MODULO_EXCLUSIVO || '|' || SENHA FROM TBGERSENHA WHERE NOME LIKE "
                         "'ZUK%' ORDER BY rowid");
    estado << par.coluna(Lado::Origem,
                         "SELECT USUARIO || '|' || EMPRESA || '|' || SISTEMA || '|' || INCLUIR || "
                         "EXCLUIR || CONSULTAR || RELATORIO || ESPECIAIS || '|' || PROGRAMA || "
                         "'|' || ALTERAR || '|' || LIMITE_DIAS || '|' || USUARIO_LIBEROU FROM "
                         "TBGERACESSO WHERE USUARIO LIKE 'ZUK%' ORDER BY rowid");
    if (par.existeTabela(Lado::Origem, "TBZUKCONFIG"))
        estado << par.coluna(Lado::Origem, "SELECT Config_CentroDeCusto || Config_Custo || "
                                           "Config_Almox || Config_ForcaCondicaoPagamento || "
                                           "Config_RegraICMS || Config_ForcaRegraComercial || "
                                           "Config_Acessos || Config_Usuarios || "
                                           "Config_DesabilitaTrigger || Config_VersaoAntiga || "
                                           "Config_InfoContabil || '|' || Config_EmpOficial || "
                                           "'|' || Config_EmpContingencia FROM TBZUKCONFIG");
    return estado;
}

const QStringList kEstadoCompleto = {
    "TBZUKPARAMETROS",
    "TBZUKCONFIG",
    "ZUK000E|ZUK|E|USUARIO PADRAO ZUK|32000|NULL|NULL",
    "ZUK999E|ZUK|E|USUARIO GERENTE ZUK|32000|NULL|NULL",
    "ZUKGERENTE|1|ZUKGERENTE|0|N|" + Md5("hv3r@KK"),
    "ZUKUSUARIO|1|ZUKUSUARIO|0|N|" + Md5("hv3r@LL"),
    "ZUKGERENTE|001|ZUK|NNNNS|ZUK999E|N|32000|ZUK",
    "ZUKUSUARIO|001|ZUK|NNNNS|ZUK000E|N|32000|ZUK",
    "00010100100|001|001",
};

} // namespace

class TstBootstrap : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void bancoVazioRecebeTudo() {
        ParErp par;
        QCOMPARE(Estado(par), QStringList());
        PrepararBanco(par.origem());
        QCOMPARE(Estado(par), kEstadoCompleto);
        // The parameter table has the layout the login and the parameters screen rely on.
        QCOMPARE(par.coluna(Lado::Origem, "SELECT name || ' ' || type || ' ' || \"notnull\" || "
                                          "' ' || ifnull(dflt_value, '-') || ' ' || pk FROM "
                                          "pragma_table_info('TBZUKPARAMETROS') WHERE cid IN "
                                          "(0, 1, 18, 19)"),
                 QStringList({"Usuario VARCHAR(50) 1 - 1", "CadastrosGerais_Replicar BIT 0 0 0",
                              "Entrada_Replicar BIT 0 0 0", "ComboBoxID INT 0 9 0"}));
        // The destination gets none of this.
        QVERIFY(!par.existeTabela(Lado::Destino, "TBZUKCONFIG"));
        QCOMPARE(
            par.inteiro(Lado::Destino, "SELECT count(*) FROM TBGERSENHA WHERE NOME LIKE 'ZUK%'"),
            0);
    }

    // A second run only tests: on a connection that may read but not write it succeeds, so no
    // CREATE or INSERT was tried, and nothing changes.
    void segundaExecucaoApenasTesta() {
        ParErp par;
        PrepararBanco(par.origem());
        par.reiniciar();
        par.somenteLeitura(Lado::Origem);
        PrepararBanco(par.origem());
        QCOMPARE(Estado(par), kEstadoCompleto);
    }

    // The tests look at the name (and user plus program) only: what is there stays as it is.
    void registrosExistentesFicam() {
        ParErp par;
        par.executar(Lado::Origem,
                     "INSERT INTO TBGERSENHA (NOME, NIVEL, NOMECOMPLETO, ACESSO, "
                     "MODULO_EXCLUSIVO, SENHA) VALUES ('ZUKGERENTE', 7, 'Dono', 3, 'S', 'abc')");
        par.executar(Lado::Origem, "INSERT INTO TBGERACESSO (USUARIO, EMPRESA, PROGRAMA, SISTEMA, "
                                   "INCLUIR, ESPECIAIS, LIMITE_DIAS) VALUES ('ZUKGERENTE', "
                                   "'002', 'ZUK999E', 'OUTRO', 'S', 'N', 5)");
        PrepararBanco(par.origem());
        QCOMPARE(par.coluna(Lado::Origem, "SELECT NOME || '|' || NIVEL || '|' || NOMECOMPLETO || "
                                          "'|' || ACESSO || '|' || MODULO_EXCLUSIVO || '|' || "
                                          "SENHA FROM TBGERSENHA WHERE NOME LIKE 'ZUK%' ORDER BY "
                                          "NOME"),
                 QStringList({"ZUKGERENTE|7|Dono|3|S|abc",
                              "ZUKUSUARIO|1|ZUKUSUARIO|0|N|" + Md5("hv3r@LL")}));
        QCOMPARE(par.coluna(Lado::Origem, "SELECT USUARIO || '|' || EMPRESA || '|' || SISTEMA || "
                                          "'|' || INCLUIR || ESPECIAIS || '|' || LIMITE_DIAS "
                                          "FROM TBGERACESSO WHERE USUARIO LIKE 'ZUK%' ORDER BY "
                                          "USUARIO"),
                 QStringList({"ZUKGERENTE|002|OUTRO|SN|5", "ZUKUSUARIO|001|ZUK|NS|32000"}));
    }

    // The first refused statement ends the whole preparation with the database's message; the
    // steps before it stay done, none after it runs, and the next run picks up from there.
    void paraNoPrimeiroErro_data() {
        QTest::addColumn<QString>("tabelaRecusada");
        QTest::addColumn<int>("sementes"); // seed rows written before the refusal
        QTest::newRow("programas") << "TBGERPROGRAMAS" << 0;
        QTest::newRow("usuarios") << "TBGERSENHA" << 2;
        QTest::newRow("acessos") << "TBGERACESSO" << 4;
    }
    void paraNoPrimeiroErro() {
        QFETCH(QString, tabelaRecusada);
        QFETCH(int, sementes);
        ParErp par;
        par.executar(Lado::Origem, QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 "
                                                  "BEGIN SELECT RAISE(ABORT, 'sem permissao "
                                                  "para %1'); END")
                                       .arg(tabelaRecusada));
        try {
            PrepararBanco(par.origem());
            QFAIL("the refused insert did not stop the preparation");
        } catch (const db::DbError& erro) {
            QCOMPARE(erro.message(), "sem permissao para " + tabelaRecusada);
        }
        // The parameter table is there, the configuration table is not.
        QCOMPARE(Estado(par),
                 QStringList{kEstadoCompleto.first()} + kEstadoCompleto.mid(2, sementes));

        par.executar(Lado::Origem, "DROP TRIGGER recusa");
        PrepararBanco(par.origem());
        QCOMPARE(Estado(par), kEstadoCompleto);
    }

    // A database that lacks the ERP's own tables is no ERP database (an empty file made into
    // one by accident, another program's database): refused before anything is created in it,
    // naming the database and what it lacks.
    void bancoSemTabelasDoErp_data() {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("users") << "TBGERSENHA";
        QTest::newRow("programs") << "TBGERPROGRAMAS";
        QTest::newRow("access") << "TBGERACESSO";
        QTest::newRow("scripts") << "TBGERSCRIPT";
    }
    void bancoSemTabelasDoErp() {
        QFETCH(QString, tabela);
        ParErp par;
        par.executar(Lado::Origem, QStringLiteral("DROP TABLE %1").arg(tabela));
        const QString objetos = QStringLiteral("SELECT count(*) FROM sqlite_master");
        const qint64 antes = par.inteiro(Lado::Origem, objetos);
        try {
            PrepararBanco(par.origem());
            QFAIL("ZUK settled into a database without the ERP's tables");
        } catch (const ErroEsquema& erro) {
            QVERIFY2(erro.mensagem().startsWith(
                         QStringLiteral("O banco \"ORIGEM\" não parece ser um banco de dados do "
                                        "ERP")),
                     qPrintable(erro.mensagem()));
            QVERIFY2(erro.mensagem().contains(QStringLiteral("DBA.") + tabela),
                     qPrintable(erro.mensagem()));
        }
        QVERIFY(!par.existeTabela(Lado::Origem, "TBZUKPARAMETROS"));
        QCOMPARE(par.inteiro(Lado::Origem, objetos), antes);
    }

    // A login that may read but not create stops at the first missing object, here the
    // parameter table, with the database's own message.
    void loginSomenteLeitura() {
        ParErp par;
        par.somenteLeitura(Lado::Origem);
        try {
            PrepararBanco(par.origem());
            QFAIL("a read-only login created ZUK's objects");
        } catch (const db::DbError& erro) {
            QCOMPARE(erro.message(), par.mensagemSomenteLeitura());
        }
        QCOMPARE(Estado(par), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstBootstrap)
#include "tst_PrepararBanco.moc"
