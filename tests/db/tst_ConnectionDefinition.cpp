/*
 * Tests ConnectionDefinition as a value and the environment variables that steer Connection. The
 * static helper system() builds a definition from a name and a host, in the form the tests compare
 * against. linesInOrder checks lines(), and odbcString checks toOdbcConnectionString against whole
 * expected texts, taking the driver from ZUK_ODBC_DRIVER. The refusal tests expect a DbError
 * marked as a connection failure. sameDatabaseOnOdbc compares two unopened Connections under
 * ZUK_DRIVER=ODBC, and backendFromTheEnvironment reads ZUK_DRIVER. Because environment variables
 * are shared by the whole process, cleanup restores them after every test.
 */
#include "apoio/EstadoProcesso.h"
#include "db/Connection.h"
#include "db/ConnectionDefinition.h"
#include "db/DbError.h"

#include <QTest>

using namespace zuk::db;

// A connection definition is a plain value: its lines read back in order, and it becomes an ODBC
// connection string in which no value can bring in a key of its own (a host or a database name
// that could is refused when the connection is opened).
class TestConnectionDefinition : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a reset process state.
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup();
    void linesInOrder();
    void odbcString_data();
    void odbcString();
    void odbcStringRefusesHostsAndNames_data();
    void odbcStringRefusesHostsAndNames();
    void sameDatabaseOnOdbc_data();
    void sameDatabaseOnOdbc();
    void backendFromTheEnvironment();

private:
    static ConnectionDefinition system(const QString& name, const QString& host);
};

void TestConnectionDefinition::cleanup() {
    // Tests set these variables, and they would carry over into the next test function if they
    // were not cleared here.
    qunsetenv("ZUK_ODBC_DRIVER");
    qunsetenv("ZUK_ODBC_CONEXAO");
    qputenv("ZUK_DRIVER", "SQLITE");
    zuk::teste::ReiniciarEstado();
}

// The definition as the system builds it from a name and a host.
ConnectionDefinition TestConnectionDefinition::system(const QString& name, const QString& host) {
    ConnectionDefinition d;
    d.driver = QStringLiteral("ASA");
    d.userName = QStringLiteral("GRELMO");
    d.password = QStringLiteral("PLUM472VANTAGE");
    d.database = name;
    d.host = host;
    // The extra lines follow the four fixed fields in lines(); toOdbcConnectionString takes some
    // of its keys from them.
    d.extraLines = QStringList{
        QStringLiteral("Server=") + name,
        QStringLiteral("ODBCAdvanced=AutoStart=Yes;AutoStop=Yes;Delphi=Yes;CommLinks=tcpip(host=") +
            host + QLatin1Char(')'),
        QStringLiteral("OSAuthent=No"),
        QStringLiteral("Compress=Yes"),
        QStringLiteral("MetaDefSchema=dba"),
        QStringLiteral("MetaDefCatalog=") + name,
    };
    return d;
}

void TestConnectionDefinition::linesInOrder() {
    const ConnectionDefinition d = system(QStringLiteral("ERPOFICIAL"), QStringLiteral("10.0.0.5"));
    // lines() gives DriverID, User_Name, Password and Database first, then the extra lines in the
    // order they were added.
    QCOMPARE(d.lines(),
             (QStringList{"DriverID=ASA", "User_Name=GRELMO", "Password=PLUM472VANTAGE",
                          "Database=ERPOFICIAL", "Server=ERPOFICIAL",
                          "ODBCAdvanced=AutoStart=Yes;AutoStop=Yes;Delphi=Yes;CommLinks=tcpip(host="
                          "10.0.0.5)",
                          "OSAuthent=No", "Compress=Yes", "MetaDefSchema=dba",
                          "MetaDefCatalog=ERPOFICIAL"}));
    // empty settings still give the ten lines
    const ConnectionDefinition empty = system(QString(), QString());
    // 4 fixed lines plus 6 extra lines make 10, even when the name and the host are empty.
    QCOMPARE(empty.lines().size(), 10);
    QCOMPARE(empty.lines().at(3), QStringLiteral("Database="));
}

void TestConnectionDefinition::odbcString_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    // With ZUK_ODBC_DRIVER unset the driver is SQL Anywhere 12 in braces. Only ServerName,
    // AutoStart, AutoStop, CommLinks and Compress come through from the extra lines; the other
    // extra lines do not appear in the text.
    QTest::newRow("default driver")
        << ""
        << "ERPOFICIAL"
        << "10.0.0.5"
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName=ERPOFICIAL;"
           "ServerName=ERPOFICIAL;AutoStart=Yes;AutoStop=Yes;CommLinks=tcpip(host=10.0.0.5);"
           "Compress=Yes;";
    QTest::newRow("driver from the environment")
        << "SQL Anywhere 17"
        << "b"
        << "h"
        << "Driver={SQL Anywhere 17};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName=b;"
           "ServerName=b;AutoStart=Yes;AutoStop=Yes;CommLinks=tcpip(host=h);Compress=Yes;";
    // A host may carry brackets and a port after a colon, and a name may contain _, $ and a dot.
    QTest::newRow("an IPv6 address with a port")
        << ""
        << "ERP_2$.X"
        << "[::1]:2638"
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName=ERP_2$.X;"
           "ServerName=ERP_2$.X;AutoStart=Yes;AutoStop=Yes;CommLinks=tcpip(host=[::1]:2638);"
           "Compress=Yes;";
    // A blank inside a name is accepted, and an empty host still gives tcpip(host=).
    QTest::newRow("no host, a name with a blank inside")
        << ""
        << "ERP OFICIAL"
        << ""
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName=ERP OFICIAL;"
           "ServerName=ERP OFICIAL;AutoStart=Yes;AutoStop=Yes;CommLinks=tcpip(host=);"
           "Compress=Yes;";
}

void TestConnectionDefinition::odbcString() {
    QFETCH(QString, driver);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, expected);
    // The variable is set only for a non-empty driver, so the default row sees it unset by the
    // previous cleanup.
    if (!driver.isEmpty())
        qputenv("ZUK_ODBC_DRIVER", driver.toUtf8());
    QCOMPARE(system(name, host).toOdbcConnectionString(), expected);
}

void TestConnectionDefinition::odbcStringRefusesHostsAndNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("message");
    // The host would close the tcpip parenthesis and add a key; each row's third value is a
    // fragment that the error message must contain.
    QTest::newRow("a host that adds a client key")
        << "b"
        << "h);Encryption=NONE;X=(y"
        << "O endereço (host) \"h);Encryption=NONE;X=(y\"";
    QTest::newRow("a host with a semicolon") << "b"
                                             << "h;x"
                                             << "\"h;x\" do banco \"b\"";
    QTest::newRow("a host with a blank") << "b"
                                         << "h x"
                                         << "não é válido";
    QTest::newRow("a host with a brace") << "b"
                                         << "h}"
                                         << "não é válido";
    QTest::newRow("a name that tries to add a key")
        << "x;UID=intruso"
        << "h"
        << "O nome do banco \"x;UID=intruso\" não é válido";
    QTest::newRow("a name with braces") << "a}b{"
                                        << "h"
                                        << "O nome do banco";
    QTest::newRow("a name with an equals sign") << "a=b"
                                                << "h"
                                                << "O nome do banco";
    QTest::newRow("a name with parentheses") << "a(b)"
                                             << "h"
                                             << "O nome do banco";
    QTest::newRow("a name with a blank at the end") << "ERP "
                                                    << "h"
                                                    << "O nome do banco";
    QTest::newRow("a name with a blank at the start") << " ERP"
                                                      << "h"
                                                      << "O nome do banco";
}

void TestConnectionDefinition::odbcStringRefusesHostsAndNames() {
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, message);
    // defining never fails: the connection screen stores whatever was typed
    const ConnectionDefinition d = system(name, host);
    try {
        const QString text = d.toOdbcConnectionString();
        // Reaching this line means nothing was thrown, so the test fails and shows the text that
        // was built.
        QFAIL(qPrintable(QStringLiteral("a connection text was made: ") + text));
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        // A refused name or host is reported as a connection failure, not as an error in a
        // statement.
        QVERIFY(e.connectionFailure());
    }
}

void TestConnectionDefinition::sameDatabaseOnOdbc_data() {
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("hostA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<QString>("hostB");
    QTest::addColumn<QString>("wholeText");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same name and host") << "ERP"
                                            << "10.0.0.5"
                                            << "ERP"
                                            << "10.0.0.5"
                                            << "" << true;
    // Name and host are compared ignoring letter case.
    QTest::newRow("letter case aside") << "ERP"
                                       << "SRV.local"
                                       << "erp"
                                       << "srv.LOCAL"
                                       << "" << true;
    QTest::newRow("another name") << "ERP"
                                  << "10.0.0.5"
                                  << "CONTINGENCIA"
                                  << "10.0.0.5"
                                  << "" << false;
    QTest::newRow("another host") << "ERP"
                                  << "10.0.0.5"
                                  << "ERP"
                                  << "10.0.0.6"
                                  << "" << false;
    // When ZUK_ODBC_CONEXAO holds a whole connection text, both connections use it, so they count
    // as the same database whatever their names and hosts.
    QTest::newRow("one connection text for both") << "ERP"
                                                  << "10.0.0.5"
                                                  << "CONTINGENCIA"
                                                  << "10.0.0.6"
                                                  << "Driver={X};Database=/a.db;" << true;
}

void TestConnectionDefinition::sameDatabaseOnOdbc() {
    QFETCH(QString, nameA);
    QFETCH(QString, hostA);
    QFETCH(QString, nameB);
    QFETCH(QString, hostB);
    QFETCH(QString, wholeText);
    QFETCH(bool, same);
    // The comparison under test is the one made on the ODBC backend.
    qputenv("ZUK_DRIVER", "ODBC");
    if (!wholeText.isEmpty())
        qputenv("ZUK_ODBC_CONEXAO", wholeText.toUtf8());
    const Connection a(system(nameA, hostA));
    const Connection b(system(nameB, hostB));
    QCOMPARE(a.sameDatabaseAs(b), same);
    // The comparison is checked in both directions, so it must be symmetric.
    QCOMPARE(b.sameDatabaseAs(a), same);
    // Comparing two connections does not open them.
    QVERIFY(!a.isOpen());
}

void TestConnectionDefinition::backendFromTheEnvironment() {
    // The value is accepted in lower case, and backendName returns it upper-cased.
    qputenv("ZUK_DRIVER", "odbc");
    QCOMPARE(Connection::backendName(), QStringLiteral("ODBC"));
    qputenv("ZUK_DRIVER", "SQLITE");
    QCOMPARE(Connection::backendName(), QStringLiteral("SQLITE"));
    // An empty value falls back to ZUK_DRIVER_PADRAO_TESTE, which comes from the build.
    qputenv("ZUK_DRIVER", "");
    QCOMPARE(Connection::backendName(), QStringLiteral(ZUK_DRIVER_PADRAO_TESTE));
    qputenv("ZUK_DRIVER", "ORACLE");
    // An unknown backend does not stop the Connection from being built; it fails only when open()
    // is called.
    Connection c(system(QStringLiteral("x"), QStringLiteral("h")));
    try {
        c.open();
        QFAIL("an unknown driver opened");
    } catch (const DbError& e) {
        // The error message names the driver that was asked for.
        QVERIFY2(e.message().contains(QLatin1String("ORACLE")), qPrintable(e.message()));
    }
}

// Provides main() for this test class without a GUI application.
QTEST_GUILESS_MAIN(TestConnectionDefinition)
#include "tst_ConnectionDefinition.moc"
