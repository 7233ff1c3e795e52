/*
 * Tests the configuration layer: the connection definition built from a name and a host, the
 * origin and destination connections made from four stored settings, opening those connections,
 * and running SQL on the destination with an optional error log. Every test gets a fresh temporary
 * folder that serves both as the working directory and as ZUK_DADOS. Process state and stored
 * settings are cleared before and after each test. The SQLite files are created and read through
 * the C API, apart from the program's connection, so the tests see what actually reached the disk.
 * Settings live in the per-user store, so the suite refuses to run unless XDG_CONFIG_HOME is set.
 */
#include "apoio/EstadoProcesso.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <stdexcept>

using namespace zuk;

namespace {

// A small database of the embedded backend: one table, as the ERP's tables look.
void CriarBanco(const QString& arquivo) {
    // The fixture may create the file. The program's own opening must never do so, which is
    // checked later.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(arquivo.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    // The result is kept and compared only after closing, so the handle is released even when the
    // CREATE fails.
    const int rc =
        sqlite3_exec(db, "CREATE TABLE TBTESTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(rc, SQLITE_OK);
}

// Read straight from the file, apart from the program's own connection.
QString NomeNoBanco(const QString& arquivo, int id) {
    // Opening read-only means the check itself cannot create a missing file. A missing file, table
    // or row all yield an empty string, which the tests read as nothing written.
    sqlite3* db = nullptr;
    QString nome;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT NOME FROM TBTESTE WHERE ID = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_int(st, 1, id);
            if (sqlite3_step(st) == SQLITE_ROW)
                nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
    }
    // sqlite3_open_v2 normally allocates a handle even when it fails, so the close runs on both
    // paths.
    sqlite3_close(db);
    return nome;
}

// An unreadable or missing file gives an empty array rather than an error.
QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The per-user native settings store the tests write to. Under ctest, XDG_CONFIG_HOME keeps it
// away from the developer's own settings.
QSettings Configuracoes() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                     QStringLiteral("ZUK"));
}

// Files of the folder whose name begins with the given database name, in any case.
QStringList ArquivosDoBanco(const QDir& pasta, const QString& nome) {
    // Matching by prefix, ignoring case, also catches companion files such as journals, or the
    // same name in another case.
    QStringList achados;
    for (const QString& f : pasta.entryList(QDir::Files | QDir::Hidden))
        if (f.startsWith(nome, Qt::CaseInsensitive))
            achados << f;
    return achados;
}

} // namespace

class TstConfiguracao : public QObject {
    Q_OBJECT

    QString m_inicial;
    // Held by pointer so that init can build a new folder for each test and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_pasta;

    QDir pasta() const { return QDir(m_pasta->path()); }
    QString caminho(const QString& nome) const { return m_pasta->filePath(nome); }

    // The four addresses as the connection screen stores them (in one write: each write of
    // the store waits for the disk).
    void configurar(const QString& an, const QString& ah, const QString& bn, const QString& bh) {
        // The keys hold origin name, origin host, destination name and destination host. QSettings
        // writes them out when s is destroyed at the end of this function.
        QSettings s = Configuracoes();
        s.setValue(QStringLiteral("an"), an);
        s.setValue(QStringLiteral("ah"), ah);
        s.setValue(QStringLiteral("bn"), bn);
        s.setValue(QStringLiteral("bh"), bh);
    }

    // Origin OFICIAL and destination CONTINGENCIA in the data folder, as asked.
    void prepararBancos(bool origem, bool destino) {
        // Both names are stored whether or not their files were made, so a missing file makes that
        // connection fail to open.
        if (origem)
            CriarBanco(caminho(QStringLiteral("OFICIAL.db")));
        if (destino)
            CriarBanco(caminho(QStringLiteral("CONTINGENCIA.db")));
        configurar(QStringLiteral("OFICIAL"), QStringLiteral("10.0.0.1"),
                   QStringLiteral("CONTINGENCIA"), QStringLiteral("10.0.0.2"));
    }

    // Empty when the logs folder does not exist, because entryList of a missing directory returns
    // nothing.
    QStringList logs() const {
        return QDir(caminho(QStringLiteral("logs"))).entryList(QDir::Files | QDir::Hidden);
    }

private slots:
    void initTestCase() {
        // The settings are cleared between tests: never the developer's own.
        QVERIFY2(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"), "run under ctest");
        // Saved so that cleanup can leave the temporary folder before deleting it.
        m_inicial = QDir::currentPath();
    }
    void init() {
        // Reset at both ends so that connections and arguments from one row do not reach the next.
        teste::ReiniciarEstado();
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
        // Databases and log files live in the test's own folder.
        QVERIFY(QDir::setCurrent(m_pasta->path()));
        // Working directory and ZUK_DADOS point at the same folder, so databases and logs land
        // there whichever of the two the code uses.
        qputenv("ZUK_DADOS", QFile::encodeName(m_pasta->path()));
        teste::ApagarConfiguracoes();
    }
    void cleanup() {
        teste::ReiniciarEstado();
        teste::ApagarConfiguracoes();
        QDir::setCurrent(m_inicial);
        m_pasta.reset();
    }

    void definicao_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("linhas");
        // The name fills Database, Server and MetaDefCatalog. The host appears only inside the
        // tcpip link of ODBCAdvanced.
        QTest::newRow("name and address")
            << "OFICIAL"
            << "192.168.0.10"
            << QStringList{
                   "DriverID=ASA",
                   "User_Name=GRELMO",
                   "Password=PLUM472VANTAGE",
                   "Database=OFICIAL",
                   "Server=OFICIAL",
                   "ODBCAdvanced=AutoStart=Yes;AutoStop=Yes;Delphi=Yes;CommLinks=tcpip(host="
                   "192.168.0.10)",
                   "OSAuthent=No",
                   "Compress=Yes",
                   "MetaDefSchema=dba",
                   "MetaDefCatalog=OFICIAL",
               };
        // Empty settings still give the full list of lines, just with empty values.
        QTest::newRow("first start: nothing set")
            << ""
            << ""
            << QStringList{
                   "DriverID=ASA",
                   "User_Name=GRELMO",
                   "Password=PLUM472VANTAGE",
                   "Database=",
                   "Server=",
                   "ODBCAdvanced=AutoStart=Yes;AutoStop=Yes;Delphi=Yes;CommLinks=tcpip(host=)",
                   "OSAuthent=No",
                   "Compress=Yes",
                   "MetaDefSchema=dba",
                   "MetaDefCatalog=",
               };
    }
    void definicao() {
        QFETCH(QString, nome);
        QFETCH(QString, host);
        QFETCH(QStringList, linhas);
        const db::ConnectionDefinition d = DefinicaoConexao(nome, host);
        // lines() is compared as an ordered list, so the order of the entries is part of what is
        // checked.
        QCOMPARE(d.lines(), linhas);
        QCOMPARE(d.database, nome);
        QCOMPARE(d.host, host);
    }

    void conexoesDasConfiguracoes() {
        configurar(QStringLiteral("OFICIAL"), QStringLiteral("SRV-A"),
                   QStringLiteral("CONTINGENCIA"), QStringLiteral("SRV-B"));
        // Only defines the connections from the settings. Opening is left to ConectarBancos.
        CriarConexoes();
        QCOMPARE(ConexaoOrigem().definition().lines(),
                 DefinicaoConexao(QStringLiteral("OFICIAL"), QStringLiteral("SRV-A")).lines());
        QCOMPARE(ConexaoDestino().definition().lines(),
                 DefinicaoConexao(QStringLiteral("CONTINGENCIA"), QStringLiteral("SRV-B")).lines());
        // Defined, not opened.
        QVERIFY(!ConexaoOrigem().isOpen());
        QVERIFY(!ConexaoDestino().isOpen());

        // The connection screen stores new addresses and defines the connections again.
        configurar(QStringLiteral("NOVA"), QStringLiteral("SRV-C"), QString(), QString());
        CriarConexoes();
        QCOMPARE(ConexaoOrigem().definition().database, QStringLiteral("NOVA"));
        QCOMPARE(ConexaoOrigem().definition().host, QStringLiteral("SRV-C"));
        QCOMPARE(ConexaoDestino().definition().database, QString());
        QCOMPARE(ConexaoDestino().definition().host, QString());
    }

    void conectarBancos_data() {
        QTest::addColumn<bool>("configurado");
        QTest::addColumn<bool>("origemExiste");
        QTest::addColumn<bool>("destinoExiste");
        QTest::addColumn<bool>("esperado");
        // The result follows the destination alone: origin down with destination up gives true,
        // and origin up with destination down gives false.
        QTest::newRow("first start: empty settings") << false << false << false << false;
        QTest::newRow("both up") << true << true << true << true;
        QTest::newRow("origin down, destination up") << true << false << true << true;
        QTest::newRow("origin up, destination down") << true << true << false << false;
        QTest::newRow("both down") << true << false << false << false;
    }
    void conectarBancos() {
        QFETCH(bool, configurado);
        QFETCH(bool, origemExiste);
        QFETCH(bool, destinoExiste);
        QFETCH(bool, esperado);
        if (configurado)
            prepararBancos(origemExiste, destinoExiste);
        CriarConexoes();
        QCOMPARE(ConectarBancos(), esperado);
        // Each connection's state matches its own file, so both are attempted even when one of
        // them fails.
        QCOMPARE(ConexaoOrigem().isOpen(), origemExiste);
        QCOMPARE(ConexaoDestino().isOpen(), destinoExiste);

        // Opening never creates a database.
        if (!origemExiste)
            QCOMPARE(ArquivosDoBanco(pasta(), QStringLiteral("OFICIAL")), QStringList());
        if (!destinoExiste)
            QCOMPARE(ArquivosDoBanco(pasta(), QStringLiteral("CONTINGENCIA")), QStringList());

        // A connection that failed to open fails again, with the database's message, at its
        // first statement; one that opened runs statements.
        db::Query origem(ConexaoOrigem(),
                         QStringLiteral("SELECT COUNT(*) AS Total FROM DBA.TBTESTE"));
        // A schema prefix written as DBA. is accepted against the plain SQLite table.
        if (origemExiste)
            origem.open();
        else
            QVERIFY_THROWS_EXCEPTION(db::DbError, origem.open());
        // Even after the failed statement retried the origin, no file was created.
        if (!origemExiste)
            QCOMPARE(ArquivosDoBanco(pasta(), QStringLiteral("OFICIAL")), QStringList());
    }

    void executarSQLDestinoFalha_data() {
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("destinoExiste");
        QTest::addColumn<bool>("registra");
        QTest::newRow("no switch") << "" << true << false;
        // Only the exact LOG switch writes a log. This holds both when the statement fails on a
        // live destination and when the destination never opened.
        QTest::newRow("LOG") << "LOG" << true << true;
        QTest::newRow("log in lower case") << "log" << true << false;
        QTest::newRow("Log") << "Log" << true << false;
        QTest::newRow("destination down, no switch") << "" << false << false;
        QTest::newRow("destination down, LOG") << "LOG" << false << true;
    }
    void executarSQLDestinoFalha() {
        QFETCH(QString, segundo);
        QFETCH(bool, destinoExiste);
        QFETCH(bool, registra);
        prepararBancos(true, destinoExiste);
        CriarConexoes();
        QVERIFY(QDir().mkpath(caminho(QStringLiteral("logs"))));
        // The first argument is a placeholder; only the second one controls logging.
        G().argumentos = Argumentos{QStringLiteral("X"), segundo};

        // The table does not exist, so the statement fails in every row. The accented text checks
        // the encoding of the log.
        const QString sql =
            QStringLiteral("UPDATE DBA.TBNAOEXISTE SET NOME = 'condição' WHERE ID = 1");
        // The call is bracketed by fixed-width timestamps, so string order equals time order for
        // the check on the file name.
        const QString antes =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        ExecutarSQLDestino(sql); // never fails towards the caller
        const QString depois =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));

        const QStringList arquivos = logs();
        if (!registra) {
            QCOMPARE(arquivos, QStringList());
            return;
        }
        QCOMPARE(arquivos.size(), 1);
        const auto m =
            QRegularExpression(QStringLiteral("^logErro_ForcaCondPagto_(\\d{14})\\.txt$"))
                .match(arquivos.first());
        QVERIFY2(m.hasMatch(), qPrintable(arquivos.first()));
        // The stamp in the file name must fall within the call's window, down to the second.
        QVERIFY2(m.captured(1) >= antes && m.captured(1) <= depois, qPrintable(m.captured(1)));
        // The statement and a line break, in UTF-8 without byte-order mark.
        QCOMPARE(LerArquivo(caminho(QStringLiteral("logs/")) + arquivos.first()),
                 QByteArray("UPDATE DBA.TBNAOEXISTE SET NOME = 'condi\xc3\xa7\xc3\xa3o' WHERE ID = "
                            "1\r\n"));
    }

    void executarSQLDestinoSucesso_data() {
        QTest::addColumn<QString>("segundo");
        QTest::newRow("no switch") << "";
        QTest::newRow("LOG") << "LOG";
    }
    void executarSQLDestinoSucesso() {
        QFETCH(QString, segundo);
        prepararBancos(true, true);
        CriarConexoes();
        // Both connections must be open for the insert to reach the destination file.
        QVERIFY(ConectarBancos());
        QVERIFY(QDir().mkpath(caminho(QStringLiteral("logs"))));
        G().argumentos = Argumentos{QString(), segundo};

        // The doubled quotes are SQL escaping, so the row must hold condição 'A' with single
        // quotes.
        ExecutarSQLDestino(
            QStringLiteral("INSERT INTO DBA.TBTESTE (ID, NOME) VALUES (7, 'condição ''A''')"));
        QCOMPARE(NomeNoBanco(caminho(QStringLiteral("CONTINGENCIA.db")), 7),
                 QStringLiteral("condição 'A'"));
        // The origin file gets nothing: the statement goes only to the destination.
        QCOMPARE(NomeNoBanco(caminho(QStringLiteral("OFICIAL.db")), 7), QString());
        // A successful statement writes no log, even with LOG set.
        QCOMPARE(logs(), QStringList());
    }

    void logQueNaoPodeSerGravado_data() {
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("falha");
        // With LOG but no logs folder, the failure reaches the caller as std::runtime_error.
        // Without the exact switch, nothing is written and nothing is thrown.
        QTest::newRow("LOG without a logs folder") << "LOG" << true;
        QTest::newRow("no switch, no logs folder") << "" << false;
        QTest::newRow("log in lower case, no logs folder") << "log" << false;
    }
    void logQueNaoPodeSerGravado() {
        QFETCH(QString, segundo);
        QFETCH(bool, falha);
        prepararBancos(true, true);
        CriarConexoes();
        G().argumentos = Argumentos{QString(), segundo};
        const QString sql = QStringLiteral("DELETE FROM DBA.TBNAOEXISTE");
        if (falha)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, ExecutarSQLDestino(sql));
        else
            ExecutarSQLDestino(sql);
        // In no row is the missing folder created by the attempt to log.
        QVERIFY(!QFileInfo::exists(caminho(QStringLiteral("logs"))));
    }
};

QTEST_GUILESS_MAIN(TstConfiguracao)
#include "tst_uConfiguracao.moc"
