// zukcli on inputs that must not hurt: the same database given as origin and destination, an
// origin that is an empty file or no ERP database at all, ODBC addresses that would add keys
// of their own to the connection text, and a log folder that cannot be used. Each is refused
// before anything is written.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QFileInfo>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace zuk::teste;

namespace {

// The file's bytes and modification time, and the SQLite side files beside it.
struct Retrato {
    QByteArray bytes;
    QDateTime modificado;
    bool laterais = false;

    static Retrato de(const QString& arquivo) {
        QFile f(arquivo);
        Retrato r;
        if (f.open(QIODevice::ReadOnly))
            r.bytes = f.readAll();
        r.modificado = QFileInfo(arquivo).lastModified();
        r.laterais = QFile::exists(arquivo + QStringLiteral("-wal")) ||
                     QFile::exists(arquivo + QStringLiteral("-shm")) ||
                     QFile::exists(arquivo + QStringLiteral("-journal"));
        return r;
    }
    bool operator==(const Retrato&) const = default;
};

void Envelhecer(const QString& arquivo) {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2),
                          QFileDevice::FileModificationTime));
}

const QStringList kGerente{QStringLiteral("--usuario"), QStringLiteral("ZUKGERENTE")};

} // namespace

class TstZukcliEntradas : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void mesmoBancoRecusado_data();
    void mesmoBancoRecusado();
    void origemQueNaoEBancoDoErp_data();
    void origemQueNaoEBancoDoErp();
    void enderecoOdbcRecusado_data();
    void enderecoOdbcRecusado();
    void pastaDeLogsInutilizavel();
};

void TstZukcliEntradas::mesmoBancoRecusado_data() {
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("ligacao"); // what CONTINGENCIA.db becomes
    QTest::addColumn<QStringList>("comando");
    QTest::newRow("o mesmo nome") << "ORIGEM"
                                  << "" << QStringList{QStringLiteral("verificar")};
    QTest::newRow("o nome em minúsculas") << "origem"
                                          << "" << QStringList{QStringLiteral("verificar")};
    QTest::newRow("ligação simbólica") << "CONTINGENCIA"
                                       << "simbolica" << QStringList{QStringLiteral("verificar")};
    QTest::newRow("ligação física") << "CONTINGENCIA"
                                    << "fisica" << QStringList{QStringLiteral("verificar")};
    QTest::newRow("replicar") << "origem"
                              << "" << QStringList{QStringLiteral("replicar")} + kGerente;
    QTest::newRow("plano") << "ORIGEM.db"
                           << "" << QStringList{QStringLiteral("plano")} + kGerente;
}

// The clean-ups would delete the official company's rows from the official database: refused
// right after the databases open (exit 3), naming both, with nothing written to either.
void TstZukcliEntradas::mesmoBancoRecusado() {
    QFETCH(QString, destino);
    QFETCH(QString, ligacao);
    QFETCH(QStringList, comando);
    ParCli par;
    if (!ligacao.isEmpty()) {
#ifdef Q_OS_UNIX
        QVERIFY(QFile::remove(par.destino()));
        const QByteArray origem = QFile::encodeName(par.origem());
        const QByteArray alvo = QFile::encodeName(par.destino());
        QCOMPARE(ligacao == QLatin1String("simbolica") ? ::symlink(origem, alvo)
                                                       : ::link(origem, alvo),
                 0);
#else
        QSKIP("links are made with POSIX calls");
#endif
    }
    const auto antes = Sqlite(par.origem()).tudo();

    const Execucao e =
        par.rodarSemEnderecos(QStringList{QStringLiteral("--origem"), QStringLiteral("ORIGEM"),
                                          QStringLiteral("--destino"), destino} +
                                  comando,
                              par.ambiente());
    QCOMPARE(e.codigo, 3);
    QVERIFY2(e.textoErros().contains(
                 QStringLiteral("O banco de origem \"ORIGEM\" e o banco de destino \"%1\" são o "
                                "mesmo banco de dados")
                     .arg(destino)),
             qPrintable(e.textoErros()));
    QVERIFY(!e.textoSaida().contains(QStringLiteral("podem ser replicados")));
    QCOMPARE(Sqlite(par.origem()).tudo(), antes);
}

void TstZukcliEntradas::origemQueNaoEBancoDoErp_data() {
    QTest::addColumn<QByteArray>("script"); // empty: a zero-byte file
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("arquivo vazio") << QByteArray() << "está vazio: não é um banco de dados";
    QTest::newRow("banco sem as tabelas do ERP")
        << QByteArray("PRAGMA journal_mode=WAL; CREATE TABLE CLIENTES (ID INTEGER PRIMARY KEY, "
                      "NOME TEXT); INSERT INTO CLIENTES VALUES (1, 'Ana');")
        << "não parece ser um banco de dados do ERP";
    QTest::newRow("ERP sem a tabela de programas")
        << QByteArray("DROP TABLE TBGERPROGRAMAS") << "TBGERPROGRAMAS";
}

// An origin that is no ERP database is refused with a clear message and left as it was, byte
// for byte: ZUK does not settle its own tables into it.
void TstZukcliEntradas::origemQueNaoEBancoDoErp() {
    QFETCH(QByteArray, script);
    QFETCH(QString, mensagem);
    ParCli par;
    if (!script.startsWith("DROP")) {
        QVERIFY(QFile::remove(par.origem()));
        QFile vazio(par.origem());
        QVERIFY(vazio.open(QIODevice::WriteOnly));
        vazio.close();
    }
    if (!script.isEmpty()) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(par.origem()).constData(), &db), SQLITE_OK);
        const int rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(rc, SQLITE_OK);
    }
    Envelhecer(par.origem());
    const Retrato antes = Retrato::de(par.origem());
    QVERIFY(!antes.laterais);

    const Execucao e = par.rodar({QStringLiteral("verificar")});
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
    QVERIFY2(e.textoErros().contains(QStringLiteral("ORIGEM")), qPrintable(e.textoErros()));
    QVERIFY(Retrato::de(par.origem()) == antes);
}

void TstZukcliEntradas::enderecoOdbcRecusado_data() {
    QTest::addColumn<QStringList>("enderecos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("host que fecha a opção do cliente")
        << QStringList{QStringLiteral("--origem"),      QStringLiteral("OFICIAL"),
                       QStringLiteral("--origem-host"), QStringLiteral("h);Encryption=NONE;X=(y"),
                       QStringLiteral("--destino"),     QStringLiteral("CONTINGENCIA")}
        << "O endereço (host) \"h);Encryption=NONE;X=(y\" do banco \"OFICIAL\" não é válido";
    QTest::newRow("nome de banco com uma chave")
        << QStringList{QStringLiteral("--origem"), QStringLiteral("X;UID=intruso"),
                       QStringLiteral("--destino"), QStringLiteral("CONTINGENCIA")}
        << "O nome do banco \"X;UID=intruso\" não é válido";
}

// On ODBC a host or a database name that could add keys to the connection text is refused
// when the connection is opened, with a message that says what to fix.
void TstZukcliEntradas::enderecoOdbcRecusado() {
    QFETCH(QStringList, enderecos);
    QFETCH(QString, mensagem);
    ParCli par(false);
    QProcessEnvironment env = par.ambiente();
    env.insert(QStringLiteral("ZUK_DRIVER"), QStringLiteral("ODBC"));
    env.remove(QStringLiteral("ZUK_ODBC_CONEXAO"));
    const Execucao e =
        par.rodarSemEnderecos(enderecos + QStringList{QStringLiteral("verificar")}, env);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(mensagem), qPrintable(e.textoErros()));
}

// With --log, a "logs" folder that cannot be made (a file in its place) ends replicar before
// anything is written, not at the first refused row in the middle of a table.
void TstZukcliEntradas::pastaDeLogsInutilizavel() {
    ParCli par;
    par.ligar();
    QFile bloqueio(par.trabalho() + QStringLiteral("/logs"));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const auto origem = Sqlite(par.origem()).tudo();
    const auto destino = Sqlite(par.destino()).tudo();

    const Execucao e =
        par.rodar(QStringList{QStringLiteral("replicar"), QStringLiteral("--log")} + kGerente);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(QStringLiteral("Não foi possível usar a pasta de logs")),
             qPrintable(e.textoErros()));
    QCOMPARE(Sqlite(par.destino()).tudo(), destino);
    QCOMPARE(Sqlite(par.origem()).tudo(), origem);
}

QTEST_GUILESS_MAIN(TstZukcliEntradas)
#include "tst_ZukcliEntradas.moc"
