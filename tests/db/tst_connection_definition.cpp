/*
 * Checks ConnectionDefinition as a plain value. lines() lists its settings as key=value lines in a
 * fixed order, and toOdbcConnectionString() turns them into an ODBC connection string in which a
 * name or host can't add keys. system() builds each test's definition from a database name and a
 * host. The variables ZUK_ODBC_DRIVER and ZUK_DRIVER choose the driver name in that string and the
 * backend Connection opens.
 */
#include "db/connection.h"
#include "db/connection_definition.h"
#include "db/db_error.h"

#include <QTest>

using namespace zuk::db;

// A connection definition is a plain value: its lines read back in order, and it becomes an ODBC
// connection string in which no value can bring in a key of its own.
class TestConnectionDefinition : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void linesInOrder();
    void odbcString_data();
    void odbcString();
    void backendFromTheEnvironment();

private:
    static ConnectionDefinition system(const QString& name, const QString& host);
};

// Runs after every data row. odbcString sets the driver variable only for rows that name one, so
// the next default-driver row depends on this unset. ZUK_DRIVER goes back to SQLITE after
// backendFromTheEnvironment changes it.
void TestConnectionDefinition::cleanup() {
    qunsetenv("ZUK_ODBC_DRIVER");
    qputenv("ZUK_DRIVER", "SQLITE");
}

// The definition as the system builds it from a name and a host.
ConnectionDefinition TestConnectionDefinition::system(const QString& name, const QString& host) {
    ConnectionDefinition d;
    d.driver = QStringLiteral("ASA");
    d.userName = QStringLiteral("GRELMO");
    d.password = QStringLiteral("PLUM472VANTAGE");
    d.database = name;
    d.host = host;
    // Six extra lines follow the four fields, so a definition built here gives ten lines whatever
    // the name and host hold.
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
    QCOMPARE(d.lines(),
             (QStringList{"DriverID=ASA", "User_Name=GRELMO", "Password=PLUM472VANTAGE",
                          "Database=ERPOFICIAL", "Server=ERPOFICIAL",
                          "ODBCAdvanced=AutoStart=Yes;AutoStop=Yes;Delphi=Yes;CommLinks=tcpip(host="
                          "10.0.0.5)",
                          "OSAuthent=No", "Compress=Yes", "MetaDefSchema=dba",
                          "MetaDefCatalog=ERPOFICIAL"}));
    // empty settings still give the ten lines
    const ConnectionDefinition empty = system(QString(), QString());
    QCOMPARE(empty.lines().size(), 10);
    QCOMPARE(empty.lines().at(3), QStringLiteral("Database="));
}

void TestConnectionDefinition::odbcString_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    // Only some settings reach the string. Server becomes ServerName; AutoStart, AutoStop and
    // CommLinks are taken out of the ODBCAdvanced line; Compress stays; the other lines are left
    // out. With ZUK_ODBC_DRIVER unset, a default driver name appears in braces.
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
    // A name holding a semicolon is wrapped in braces, so UID=intruso stays part of the value and
    // the real UID is untouched.
    QTest::newRow("a name that tries to add a key")
        << ""
        << "x;UID=intruso"
        << "h"
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;"
           "DatabaseName={x;UID=intruso};ServerName={x;UID=intruso};AutoStart=Yes;AutoStop=Yes;"
           "CommLinks=tcpip(host=h);Compress=Yes;";
    // Inside braces a closing brace is doubled, and an opening one is left as it is.
    QTest::newRow("braces doubled")
        << ""
        << "a}b{"
        << "h"
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName={a}}b{};"
           "ServerName={a}}b{};AutoStart=Yes;AutoStop=Yes;CommLinks=tcpip(host=h);Compress=Yes;";
    // The host closes the parenthesis and appends PWD and Foo to the ODBCAdvanced line. Neither
    // reaches the string: PWD keeps the definition's password, and CommLinks ends at the host's
    // parenthesis.
    QTest::newRow("a host that tries to add a key")
        << ""
        << "b"
        << "h);PWD=x;Foo=(y"
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName=b;ServerName=b;"
           "AutoStart=Yes;AutoStop=Yes;CommLinks=tcpip(host=h);Compress=Yes;";
    // A semicolon inside the parentheses stays in the CommLinks value, which is then wrapped in
    // braces.
    QTest::newRow("a host with a semicolon")
        << ""
        << "b"
        << "h;x"
        << "Driver={SQL Anywhere 12};UID=GRELMO;PWD=PLUM472VANTAGE;DatabaseName=b;ServerName=b;"
           "AutoStart=Yes;AutoStop=Yes;CommLinks={tcpip(host=h;x)};Compress=Yes;";
}

void TestConnectionDefinition::odbcString() {
    QFETCH(QString, driver);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, expected);
    if (!driver.isEmpty())
        qputenv("ZUK_ODBC_DRIVER", driver.toUtf8());
    QCOMPARE(system(name, host).toOdbcConnectionString(), expected);
}

// The name is upper-cased, and an empty one falls back to ZUK_DRIVER_PADRAO_TESTE. An unknown one
// is accepted until open, which throws a DbError whose message names it.
void TestConnectionDefinition::backendFromTheEnvironment() {
    qputenv("ZUK_DRIVER", "odbc");
    QCOMPARE(Connection::backendName(), QStringLiteral("ODBC"));
    qputenv("ZUK_DRIVER", "SQLITE");
    QCOMPARE(Connection::backendName(), QStringLiteral("SQLITE"));
    qputenv("ZUK_DRIVER", "");
    QCOMPARE(Connection::backendName(), QStringLiteral(ZUK_DRIVER_PADRAO_TESTE));
    qputenv("ZUK_DRIVER", "ORACLE");
    Connection c(system(QStringLiteral("x"), QStringLiteral("h")));
    try {
        c.open();
        QFAIL("an unknown driver opened");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("ORACLE")), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestConnectionDefinition)
#include "tst_connection_definition.moc"
