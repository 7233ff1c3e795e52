#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "BancoTeste.h"
#include "replication/uReplicacaoLogica.h"

#include <QFile>
#include <QTest>

#include <optional>

using namespace zuk;

namespace {

// A table of every column kind, keyed first by a timestamp, so that a row's label, its report's
// ID and its log file's name come from a timestamp: some fall inside the daylight-saving gaps of
// Brazil's past (2018-11-04 00:00 and 1999-10-03 00:00 did not exist on the wall clocks of São
// Paulo). Texts outside the Basic Multilingual Plane, blobs with zero bytes, empty texts and
// blobs, 64-bit integers past a double's precision, times and timestamps with fractions, NULLs
// of every kind. Rows 1 to 4 are new to the destination, row 5 is there with other values.
const char* const kTabela =
    "CREATE TABLE TBTIPOS (QUANDO TIMESTAMP NOT NULL, ID INTEGER NOT NULL, TEXTO VARCHAR(100),"
    " MEMO LONG VARCHAR, FIXO CHAR(3), INTEIRO INTEGER, PEQUENO SMALLINT, MINIMO TINYINT,"
    " GRANDE BIGINT, REAL_ DOUBLE, NUMERICO NUMERIC(15,2), BIT_ BIT, DATA DATE, HORA TIME,"
    " MOMENTO TIMESTAMP, BINARIO LONG BINARY, PRIMARY KEY (QUANDO, ID));";
const char* const kOrigem =
    "INSERT INTO TBTIPOS VALUES ('2018-11-04 00:00:00', 1, 'ação 😀 𝄞 \"x\"; --', 'uma\nlinha',"
    " 'ab ', 2147483647, -32768, 255, 9007199254740993, 1234.5, 12.34, 1, '2018-11-04',"
    " '12:34:56.789012', '1999-10-03 00:00:00', X'00FF00');"
    "INSERT INTO TBTIPOS (QUANDO, ID) VALUES ('2018-11-04 00:30:00.123456', 2);"
    "INSERT INTO TBTIPOS VALUES ('1999-10-03 00:00:00.5', 3, '', '', '', -1, 0, 0,"
    " -9007199254740993, -0.01, 0, 0, '1999-10-03', '23:59:59.5', '2018-11-04 00:00:00.000001',"
    " X'');"
    "INSERT INTO TBTIPOS VALUES ('2024-02-29 12:00:00', 4, 'quatro', NULL, NULL, 4, 4, 4, 4,"
    " 4.25, 4, 0, '2024-02-29', '00:00:00', '2024-02-29 23:59:59.999', X'04');"
    "INSERT INTO TBTIPOS VALUES ('2018-11-04 00:00:00', 5, 'nova', 'nova', 'nov', 5, 5, 5,"
    " 5, 5.5, 5.5, 1, '2018-11-04', '00:00:00.25', '2018-11-04 00:00:00', X'0500');";
const char* const kDestino =
    "INSERT INTO TBTIPOS (QUANDO, ID, TEXTO, BIT_) VALUES ('2018-11-04 00:00:00', 5, 'velha', 0);";
// The destination refuses row 1, keyed by a timestamp inside a gap, on insert.
const char* const kRecusa = "CREATE TRIGGER RECUSA BEFORE INSERT ON TBTIPOS WHEN NEW.ID = 1 "
                            "BEGIN SELECT RAISE(ABORT, 'recusada pelo destino'); END;";

// What one run left: the destination's table, value by value with SQLite's storage classes,
// the counts, the rows' labels on the progress display, and the log files with their texts.
struct Fim {
    QMap<QString, QString> destino;
    QStringList contagens;
    QStringList rotulos;
    QMap<QString, QString> logs;
};

} // namespace

// A run through the ODBC backend (a SQLite data source, through unixODBC's SQLite driver) ends
// as the same run on the embedded backend: the same destination and the same counts, a refused
// row counted and logged under the same name while the run goes on, and the driver's SQLSTATE
// in the log.
class TstReplicacaoOdbc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { teste::ReiniciarEstado(); }
    void cleanup();
    void mesmoFimQueNoEmbutido_data();
    void mesmoFimQueNoEmbutido();

private:
    // The run on a fresh demo pair with the table, through the backend.
    Fim Replicar(const char* backend, bool recusa);
};

void TstReplicacaoOdbc::initTestCase() {
    // the test means nothing where the gaps are not gaps
    QVERIFY2(!QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid(),
             "TZ=America/Sao_Paulo is not in effect");
}

void TstReplicacaoOdbc::cleanup() {
    qputenv("ZUK_DRIVER", "SQLITE");
    qunsetenv("ZUK_ODBC_DRIVER");
    teste::ReiniciarEstado();
}

Fim TstReplicacaoOdbc::Replicar(const char* backend, bool recusa) {
    teste::ReiniciarEstado();
    qputenv("ZUK_DRIVER", backend);
    qputenv("ZUK_ODBC_DRIVER", "SQLite3");
    teste::ParDemo par;
    teste::Executar(par.origem(), QString::fromUtf8(kTabela) + QString::fromUtf8(kOrigem));
    teste::Executar(par.contingencia(), QString::fromUtf8(kTabela) + QString::fromUtf8(kDestino) +
                                            (recusa ? QString::fromUtf8(kRecusa) : QString()));
    teste::Gravadores g;
    teste::EstadoInicial();
    G().argumentos = {QStringLiteral("DEBUG"), QStringLiteral("LOG")};
    teste::PastaDeTrabalho pasta;
    teste::Conectar();
    TItemTabela item;
    item.NomeTabela = QStringLiteral("DBA.TBTIPOS");
    item.ApenasInserir = true;
    item.ApenasAtualizar = true;
    ListaTabelas() = {item};
    AmbienteReplicacao ambiente = g.ambiente(QStringLiteral("1900-01-01"));
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    LiberarConexoes();

    Fim fim;
    fim.destino = teste::Conteudo(par.contingencia(), QStringLiteral("TBTIPOS"));
    for (const ContagemTabela& t : r.tabelas)
        fim.contagens << QStringLiteral("%1 lidas %2 inseridas %3 atualizadas %4 falhas %5")
                             .arg(t.nomeTabela)
                             .arg(t.lidas)
                             .arg(t.inseridas)
                             .arg(t.atualizadas)
                             .arg(t.falhas);
    for (const auto& linha : g.progresso.linhas)
        fim.rotulos << linha.atual;
    for (const QString& nome : pasta.logs()) {
        QFile f(pasta.caminho(QStringLiteral("logs/") + nome));
        if (f.open(QIODevice::ReadOnly))
            fim.logs.insert(nome, QString::fromUtf8(f.readAll()));
    }
    return fim;
}

void TstReplicacaoOdbc::mesmoFimQueNoEmbutido_data() {
    QTest::addColumn<bool>("recusa");
    QTest::newRow("todas as linhas gravadas") << false;
    QTest::newRow("uma linha recusada") << true;
}

void TstReplicacaoOdbc::mesmoFimQueNoEmbutido() {
    QFETCH(bool, recusa);
    const Fim embutido = Replicar("SQLITE", recusa);
    const Fim odbc = Replicar("ODBC", recusa);
    QCOMPARE(embutido.contagens,
             QStringList{recusa ? QStringLiteral("DBA.TBTIPOS lidas 5 inseridas 3 atualizadas 1 "
                                                 "falhas 1")
                                : QStringLiteral("DBA.TBTIPOS lidas 5 inseridas 4 atualizadas 1 "
                                                 "falhas 0")});
    QCOMPARE(odbc.contagens, embutido.contagens);
    QCOMPARE(embutido.rotulos, (QStringList{"2018-11-04", "2018-11-04 00:30:00.123456",
                                            "1999-10-03", "2024-02-29 12:00:00", "2018-11-04"}));
    QCOMPARE(odbc.rotulos, embutido.rotulos);
    QCOMPARE(odbc.destino.keys(), embutido.destino.keys());
    for (auto it = embutido.destino.cbegin(); it != embutido.destino.cend(); ++it)
        QCOMPARE(odbc.destino.value(it.key()), it.value());
    // the refused row's log: named after its timestamp, the driver's SQLSTATE in it
    QCOMPARE(odbc.logs.keys(), embutido.logs.keys());
    QCOMPARE(odbc.logs.keys(),
             recusa ? QStringList{QStringLiteral("logErro_IN_DBA.TBTIPOS_2018-11-04.txt")}
                    : QStringList{});
    for (const QString& texto : odbc.logs) {
        QVERIFY2(texto.contains(QStringLiteral("ID: 2018-11-04\r\n")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("recusada pelo destino")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("(SQLSTATE HY000)")), qPrintable(texto));
    }
}

QTEST_GUILESS_MAIN(TstReplicacaoOdbc)
#include "tst_ReplicacaoOdbc.moc"
