/*
 * Tests odbcError, which turns a list of OdbcDiagnostic records and an ODBC return code into a
 * DbError, by checking the error's message, its class name and its connectionFailure flag. A
 * table-driven case feeds one record per row, each with a SQLSTATE, a native code and the sqlite
 * and opening flags. Two further cases cover a warning record followed by an error record, and an
 * empty record list. init and cleanup reset the process-wide state around every test, so no case
 * sees what an earlier one left behind.
 */
#include "apoio/EstadoProcesso.h"
#include "db/DbError.h"
#include "db/OdbcError.h"

#include <QTest>

using namespace zuk::db;

// How the diagnostic records of a failed ODBC call become the data layer's error: the driver's
// messages, each with its SQLSTATE, and whether the connection itself failed, told by the
// SQLSTATEs, by the moment (opening) and, when the database is SQLite, by SQLite's own codes.
class TestOdbcError : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    // Each _data slot pairs with the slot of the same name, and QtTest runs that test once per row
    // it adds.
    void scopeFollowsTheSqlState_data();
    void scopeFollowsTheSqlState();
    void warningsGiveWayToErrors();
    void aFailureWithoutRecordsIsStillTold();
};

void TestOdbcError::scopeFollowsTheSqlState_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("native");
    QTest::addColumn<bool>("sqlite");
    QTest::addColumn<bool>("opening");
    QTest::addColumn<bool>("connectionFailure");
    // These rows are outside class 08, the timeout codes and the class 40 codes, so they stay
    // statement errors unless the call was opening.
    QTest::newRow("integrity constraint") << "23000" << -193 << false << false << false;
    QTest::newRow("string data truncated") << "22001" << 0 << false << false << false;
    QTest::newRow("syntax or missing table") << "42S02" << -141 << false << false << false;
    QTest::newRow("general error") << "HY000" << 0 << false << false << false;
    QTest::newRow("transaction state") << "25000" << 0 << false << false << false;
    // Class 08 codes, the timeout codes and the serialization and deadlock codes all set
    // connectionFailure.
    QTest::newRow("communication link failure") << "08S01" << 0 << false << false << true;
    QTest::newRow("connection does not exist") << "08003" << 0 << false << false << true;
    // The SQLSTATE is matched without regard to case, so 08s01 counts like 08S01.
    QTest::newRow("lower case") << "08s01" << 0 << false << false << true;
    QTest::newRow("timeout expired") << "HYT00" << 0 << false << false << true;
    QTest::newRow("connection timeout") << "HYT01" << 0 << false << false << true;
    QTest::newRow("old timeout code") << "S1T00" << 0 << false << false << true;
    QTest::newRow("serialization failure") << "40001" << 0 << false << false << true;
    QTest::newRow("deadlock") << "40P01" << 0 << false << false << true;
    // Six characters are not a SQLSTATE, so the 08 prefix alone does not make this a connection
    // failure.
    QTest::newRow("a longer code is not a state") << "080010" << 0 << false << false << false;
    // Any error raised while opening counts as a connection failure, even the general HY000.
    QTest::newRow("while opening") << "HY000" << 0 << false << true << true;
    // SQLite's driver says HY000 for everything: its native code tells the rest
    QTest::newRow("SQLite: database locked") << "HY000" << 5 << true << false << true;
    QTest::newRow("SQLite: table locked") << "HY000" << 6 << true << false << true;
    QTest::newRow("SQLite: read-only") << "HY000" << 8 << true << false << true;
    QTest::newRow("SQLite: disk I/O") << "HY000" << 10 << true << false << true;
    QTest::newRow("SQLite: cannot open") << "HY000" << 14 << true << false << true;
    QTest::newRow("SQLite: not a database") << "HY000" << 26 << true << false << true;
    // Constraint and syntax codes from SQLite stay statement errors, unlike the locking, I/O and
    // file codes above.
    QTest::newRow("SQLite: constraint") << "HY000" << 19 << true << false << false;
    QTest::newRow("SQLite: syntax or missing table") << "HY000" << 1 << true << false << false;
    // The native code is read as SQLite's only when the sqlite flag is set, so 5 from another
    // database means nothing.
    QTest::newRow("code 5 of another database") << "HY000" << 5 << false << false << false;
}

void TestOdbcError::scopeFollowsTheSqlState() {
    QFETCH(QString, state);
    QFETCH(int, native);
    QFETCH(bool, sqlite);
    QFETCH(bool, opening);
    QFETCH(bool, connectionFailure);
    const OdbcDiagnostic record{state, native, QStringLiteral("[driver] o que o servidor disse"),
                                -1};
    // Every row passes SQL_ERROR. The last two arguments are the sqlite and opening flags, and the
    // calls below leave opening at its default.
    const DbError e = odbcError({record}, SQL_ERROR, sqlite, opening);
    QCOMPARE(e.connectionFailure(), connectionFailure);
    // A record is shown as its text followed by "(SQLSTATE code)", with the state as given, so the
    // lower-case row shows 08s01.
    QVERIFY2(e.message().contains(QStringLiteral("[driver] o que o servidor disse (SQLSTATE ") +
                                  state + QLatin1Char(')')),
             qPrintable(e.message()));
    // The connection prefix appears exactly in the rows where opening is set, whatever the
    // SQLSTATE.
    QCOMPARE(e.message().startsWith(QStringLiteral("Falha na conexão ODBC: ")), opening);
    QCOMPARE(e.className(), QStringLiteral("EODBCNativeException"));
}

// A server may send an informational record before the error: the error is what is told.
void TestOdbcError::warningsGiveWayToErrors() {
    const DbError e = odbcError({{QStringLiteral("01000"), 0, QStringLiteral("aviso"), -1},
                                 {QStringLiteral("08S01"), 0, QStringLiteral("caiu"), -1}},
                                SQL_ERROR, false);
    // The whole message is the error record's text and state, with the 01000 record left out, and
    // 08S01 still marks the connection as failed.
    QCOMPARE(e.message(), QStringLiteral("caiu (SQLSTATE 08S01)"));
    QVERIFY(e.connectionFailure());
    const DbError only = odbcError({{QStringLiteral("01004"), 0, QStringLiteral("cortado"), -1}},
                                   SQL_SUCCESS_WITH_INFO, false);
    QCOMPARE(only.message(), QStringLiteral("cortado (SQLSTATE 01004)"));
    QVERIFY(!only.connectionFailure());
}

void TestOdbcError::aFailureWithoutRecordsIsStillTold() {
    // With no records there is no SQLSTATE, so the message falls back to a fixed text and nothing
    // marks a connection failure.
    const DbError e = odbcError({}, SQL_INVALID_HANDLE, false);
    QVERIFY2(e.message().contains(QStringLiteral("não informou o motivo")),
             qPrintable(e.message()));
    QVERIFY(!e.connectionFailure());
}

QTEST_GUILESS_MAIN(TestOdbcError)
#include "tst_OdbcError.moc"
