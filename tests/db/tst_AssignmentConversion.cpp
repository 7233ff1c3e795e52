/*
 * Tests how Query converts bound values. A value given with a FieldKind and assigned to a column,
 * or compared with one, is converted to that column's declared type. A value bound without a kind
 * keeps its own type, and the binary kinds always travel as bytes. Each test builds a fresh
 * SqliteFolder with table T, which has one column per declared type and a row with ID 1. A
 * connection named erp points at it. stored() reads a column back through SQLite's quote(), so the
 * storage class shows in the text: quoted for text, bare for numbers, X'..' for bytes.
 */
#include "apoio/EstadoProcesso.h"
#include "db/Query.h"
#include "SqliteFolder.h"

#include <QTest>

using namespace zuk::db;
using namespace zuk::teste;

// Lets FieldKind be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(zuk::db::FieldKind)

// A value assigned to a column, or compared with one, is converted to the column's type as the
// server does, so that a replicated value equals its origin value.
class TestAssignmentConversion : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedAsTheColumnsType_data();
    void storedAsTheColumnsType();
    void keyComparedInTheColumnsType();
    void unassignedValuesKeepTheirType_data();
    void unassignedValuesKeepTheirType();
    void binaryKindsGiveBytes_data();
    void binaryKindsGiveBytes();
    void followsAChangedColumnType();

private:
    QString stored(const QString& column);
    // cleanup releases the connection before the folder, whose destructor deletes the files and
    // clears ZUK_DADOS.
    std::unique_ptr<SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestAssignmentConversion::init() {
    // The folder is created before connecting, because it sets ZUK_DADOS, where the database named
    // erp is looked up.
    zuk::teste::ReiniciarEstado();
    m_folder = std::make_unique<SqliteFolder>();
    m_folder->create(QStringLiteral("erp.db"),
                     "CREATE TABLE T (ID INTEGER PRIMARY KEY, D DATE, TM TIME, TS TIMESTAMP, B BIT,"
                     " I INTEGER, BI BIGINT, N NUMERIC(15,2), DB DOUBLE, V VARCHAR(40),"
                     " LB LONG BINARY);"
                     "INSERT INTO T (ID) VALUES (1);");
    m_connection = SqliteFolder::connect(QStringLiteral("erp"));
}

void TestAssignmentConversion::cleanup() {
    m_connection.reset();
    m_folder.reset();
    zuk::teste::ReiniciarEstado();
}

// The stored value as an SQL literal: the storage class shows ('12' is text, 12 an integer).
QString TestAssignmentConversion::stored(const QString& column) {
    // quote() turns the stored value into an SQL literal, so '12' and 12 remain distinguishable.
    Query q(*m_connection, QStringLiteral("SELECT quote(%1) FROM T WHERE ID = 1").arg(column));
    q.open();
    return q.value(0).toString();
}

void TestAssignmentConversion::storedAsTheColumnsType_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime morning(QDate(2024, 5, 17), QTime(8, 9, 10));
    using K = FieldKind;
    QTest::newRow("date from QDate")
        << "D" << K::ftDate << QVariant(QDate(2024, 5, 17)) << "'2024-05-17'";
    // A DATE column keeps only the date part of date-time text.
    QTest::newRow("date from date-time text")
        << "D" << K::ftDateTime << QVariant("2024-05-17 00:00:00") << "'2024-05-17'";
    QTest::newRow("date from QDateTime")
        << "D" << K::ftDateTime << QVariant(morning) << "'2024-05-17'";
    QTest::newRow("date from short text")
        << "D" << K::ftString << QVariant("2024-05-17") << "'2024-05-17'";
    // An impossible date such as 31 February is not converted and is stored as the text.
    QTest::newRow("date kept when not a date")
        << "D" << K::ftString << QVariant("31/02/2024") << "'31/02/2024'";
    // Date-time text on the day-zero date gives a TIME with that date dropped.
    QTest::newRow("time from day-zero text")
        << "TM" << K::ftDateTime << QVariant("1899-12-30 14:30:00") << "'14:30:00'";
    QTest::newRow("time from QTime")
        << "TM" << K::ftTime << QVariant(QTime(14, 30)) << "'14:30:00'";
    QTest::newRow("time from QDateTime")
        << "TM" << K::ftDateTime << QVariant(QDateTime(QDate(1899, 12, 30), QTime(14, 30, 5)))
        << "'14:30:05'";
    QTest::newRow("timestamp from QDateTime")
        << "TS" << K::ftDateTime << QVariant(morning) << "'2024-05-17 08:09:10'";
    QTest::newRow("timestamp keeps milliseconds")
        << "TS" << K::ftDateTime << QVariant(morning.addMSecs(123)) << "'2024-05-17 08:09:10.123'";
    QTest::newRow("timestamp keeps microseconds")
        << "TS" << K::ftDateTime << QVariant("2024-05-17 08:09:10.123456")
        << "'2024-05-17 08:09:10.123456'";
    QTest::newRow("timestamp keeps one microsecond")
        << "TS" << K::ftDateTime << QVariant("2024-05-17 08:09:10.000001")
        << "'2024-05-17 08:09:10.000001'";
    // A seventh fractional digit is cut, not rounded: .1234567 becomes .123456.
    QTest::newRow("timestamp to the microsecond")
        << "TS" << K::ftDateTime << QVariant("2024-05-17 08:09:10.1234567")
        << "'2024-05-17 08:09:10.123456'";
    // Trailing zeros are trimmed to whole milliseconds: .250000 becomes .250.
    QTest::newRow("timestamp of whole milliseconds")
        << "TS" << K::ftDateTime << QVariant("2024-05-17 08:09:10.250000")
        << "'2024-05-17 08:09:10.250'";
    QTest::newRow("time keeps microseconds")
        << "TM" << K::ftDateTime << QVariant("1899-12-30 14:30:00.000250") << "'14:30:00.000250'";
    QTest::newRow("time keeps milliseconds")
        << "TM" << K::ftTime << QVariant(QTime(14, 30, 0, 5)) << "'14:30:00.005'";
    QTest::newRow("timestamp from QDate")
        << "TS" << K::ftDate << QVariant(QDate(2024, 5, 17)) << "'2024-05-17 00:00:00'";
    QTest::newRow("timestamp from ISO text")
        << "TS" << K::ftString << QVariant("2024-05-17T08:09:10") << "'2024-05-17 08:09:10'";
    QTest::newRow("bit from bool") << "B" << K::ftBoolean << QVariant(true) << "1";
    QTest::newRow("bit from True") << "B" << K::ftString << QVariant("True") << "1";
    QTest::newRow("bit from False") << "B" << K::ftString << QVariant("False") << "0";
    QTest::newRow("bit from text 0") << "B" << K::ftString << QVariant("0") << "0";
    QTest::newRow("bit from integer") << "B" << K::ftInteger << QVariant(1) << "1";
    // Text that is neither a truth value nor a number stays as text in a BIT column.
    QTest::newRow("bit kept when not a bit")
        << "B" << K::ftString << QVariant("talvez") << "'talvez'";
    // Surrounding blanks are dropped, so " 42 " is stored as the integer 42.
    QTest::newRow("integer from text") << "I" << K::ftString << QVariant(" 42 ") << "42";
    QTest::newRow("integer from integral double") << "I" << K::ftFloat << QVariant(42.0) << "42";
    // A fraction is kept as 4.5, not truncated to an integer.
    QTest::newRow("integer keeps a fraction") << "I" << K::ftFloat << QVariant(4.5) << "4.5";
    QTest::newRow("integer kept when not a number")
        << "I" << K::ftString << QVariant("abc") << "'abc'";
    // The digits come back unchanged as an integer.
    QTest::newRow("bigint from long text")
        << "BI" << K::ftString << QVariant("9007199254740993") << "9007199254740993";
    QTest::newRow("numeric from text") << "N" << K::ftString << QVariant("12.50") << "12.5";
    QTest::newRow("numeric from double") << "N" << K::ftFloat << QVariant(3.25) << "3.25";
    // A comma is not read as a decimal separator, so the value is kept as text.
    QTest::newRow("numeric kept with a comma") << "N" << K::ftString << QVariant("1,5") << "'1,5'";
    // Exponent text becomes a real: 1e3 is stored as 1000.0.
    QTest::newRow("double from exponent text")
        << "DB" << K::ftString << QVariant("1e3") << "1000.0";
    QTest::newRow("text from integer") << "V" << K::ftInteger << QVariant(12) << "'12'";
    QTest::newRow("text from double") << "V" << K::ftFloat << QVariant(12.5) << "'12.5'";
    QTest::newRow("text from date")
        << "V" << K::ftDate << QVariant(QDate(2024, 5, 17)) << "'2024-05-17'";
    QTest::newRow("text from bytes")
        << "V" << K::ftString << QVariant(QByteArray("abc")) << "'abc'";
    // A LONG BINARY column stores text as its bytes: abc becomes X'616263'.
    QTest::newRow("blob from text") << "LB" << K::ftString << QVariant("abc") << "X'616263'";
    QTest::newRow("blob from bytes")
        << "LB" << K::ftBlob << QVariant(QByteArray("\x00\x01\xff", 3)) << "X'0001FF'";
    // NULL stays NULL whatever kind is declared.
    QTest::newRow("null stays null") << "D" << K::ftDateTime << QVariant() << "NULL";
}

void TestAssignmentConversion::storedAsTheColumnsType() {
    QFETCH(QString, column);
    QFETCH(FieldKind, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    // the insert's column list
    Query clear(*m_connection, QStringLiteral("DELETE FROM T"));
    clear.exec();
    Query insert(*m_connection,
                 QStringLiteral("INSERT INTO DBA.T (ID, %1) VALUES (:ID, :%1)").arg(column));
    insert.setValue(QStringLiteral("ID"), 1);
    // The declared kind is given, but the stored form is decided by the target column.
    insert.setValue(column, kind, value);
    // exec returns the number of affected rows.
    QCOMPARE(insert.exec(), 1);
    QCOMPARE(stored(column), expected);

    // the update's SET list
    Query reset(*m_connection, QStringLiteral("UPDATE T SET %1 = NULL").arg(column));
    reset.exec();
    Query update(*m_connection,
                 QStringLiteral("UPDATE DBA.T SET %1 = :%1 WHERE ID = :ID").arg(column));
    update.setValue(column, kind, value);
    // The key is bound as the text "1" and still matches the integer ID.
    update.setValue(QStringLiteral("ID"), FieldKind::ftString, QStringLiteral("1"));
    QCOMPARE(update.exec(), 1);
    QCOMPARE(stored(column), expected);

    // and a comparison finds the row by the same value
    if (!value.isNull()) {
        Query find(
            *m_connection,
            QStringLiteral("SELECT COUNT(*) AS Total FROM DBA.T WHERE %1 = :%1").arg(column));
        find.setValue(column, kind, value);
        find.open();
        QCOMPARE(find.field(QStringLiteral("Total")).asInteger(), 1);
    }
}

void TestAssignmentConversion::keyComparedInTheColumnsType() {
    // the existence test of the copier with a date and an integer key, bound with the origin
    // values' own types
    m_folder->create(QStringLiteral("erp.db"),
                     "CREATE TABLE PRECO (EMPRESA VARCHAR(3), DATA DATE, SEQ INTEGER,"
                     " PRIMARY KEY (EMPRESA, DATA, SEQ));"
                     "INSERT INTO PRECO VALUES ('001', '2024-05-17', 3);");
    Query q(*m_connection,
            QStringLiteral("SELECT COUNT(*) AS Total FROM DBA.PRECO P WHERE P.EMPRESA = :EMPRESA "
                           "AND DATA = :DATA AND :SEQ = SEQ"));
    // Bound without a kind, each value is still converted for comparison with its column. The
    // date-time at midnight matches the DATE, and the text "3" matches SEQ even with the parameter
    // on the left. The integer 1 becomes '1', which differs from '001'.
    q.setValue(QStringLiteral("EMPRESA"), 1); // an integer against a text column: '1' <> '001'
    q.setValue(QStringLiteral("DATA"), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    q.setValue(QStringLiteral("SEQ"), QStringLiteral("3"));
    q.open();
    QCOMPARE(q.field(QStringLiteral("Total")).asInteger(), 0);
    q.setValue(QStringLiteral("EMPRESA"), QStringLiteral("001"));
    // The same query reopened with the new key value now finds the row.
    q.open();
    QCOMPARE(q.field(QStringLiteral("Total")).asInteger(), 1);
}

void TestAssignmentConversion::unassignedValuesKeepTheirType_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QVariant("2024-05-17 00:00:00") << "'2024-05-17 00:00:00'";
    QTest::newRow("integer") << QVariant(7) << "7";
    QTest::newRow("64-bit") << QVariant(qlonglong(1) << 40) << "1099511627776";
    QTest::newRow("double") << QVariant(2.5) << "2.5";
    QTest::newRow("bool") << QVariant(true) << "1";
    QTest::newRow("date") << QVariant(QDate(2024, 5, 17)) << "'2024-05-17'";
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02", 2)) << "X'0102'";
    QTest::newRow("empty text is not NULL") << QVariant(QString("")) << "''";
    QTest::newRow("null") << QVariant() << "NULL";
}

void TestAssignmentConversion::unassignedValuesKeepTheirType() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // The parameter is not tied to any column, so it keeps its own type. The length() term makes a
    // NULL parameter turn the WHERE into NULL.
    Query q(*m_connection, QStringLiteral("SELECT quote(:X) FROM T WHERE ID = 1 + 0 * length(:X)"));
    q.setValue(QStringLiteral("X"), value);
    q.open();
    if (value.isNull()) {
        QVERIFY(q.eof()); // 1 + 0 * NULL is NULL: no row
        return;
    }
    // No kind given: a bool goes as 1, a date as text, and an empty string stays '' rather than
    // NULL.
    QCOMPARE(q.value(0).toString(), expected);
}

void TestAssignmentConversion::binaryKindsGiveBytes_data() {
    QTest::addColumn<FieldKind>("kind");
    // Rows are named by fieldKindName, one for each binary kind.
    for (FieldKind k : {FieldKind::ftBytes, FieldKind::ftVarBytes, FieldKind::ftBlob,
                        FieldKind::ftGraphic, FieldKind::ftParadoxOle, FieldKind::ftDBaseOle,
                        FieldKind::ftTypedBinary, FieldKind::ftOraBlob, FieldKind::ftStream})
        QTest::newRow(qPrintable(fieldKindName(k))) << k;
}

// Every binary kind is one set: a value declared with any of them travels as bytes, as the
// copier, which keeps these kinds' values as they are, expects.
void TestAssignmentConversion::binaryKindsGiveBytes() {
    QFETCH(FieldKind, kind);
    Query q(*m_connection, QStringLiteral("SELECT quote(:X) FROM T WHERE ID = 1"));
    q.setValue(QStringLiteral("X"), kind, QStringLiteral("ação"));
    q.open();
    // The expected value is the UTF-8 bytes of the text, shown in hex.
    QCOMPARE(q.value(0).toString(), QStringLiteral("X'61C3A7C3A36F'"));
}

void TestAssignmentConversion::followsAChangedColumnType() {
    const QString text = QStringLiteral("UPDATE T SET V = :V WHERE ID = 1");
    Query q(*m_connection, text);
    q.setValue(QStringLiteral("V"), FieldKind::ftDateTime,
               QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    q.exec();
    // A VARCHAR column receives the full date-time as text.
    QCOMPARE(stored(QStringLiteral("V")), QStringLiteral("'2024-05-17 10:00:00'"));
    Query alter(*m_connection, QStringLiteral("ALTER TABLE T ADD COLUMN V2 DATE"));
    alter.exec();
    Query q2(*m_connection, QStringLiteral("UPDATE T SET V2 = :V WHERE ID = 1"));
    q2.setValue(QStringLiteral("V"), FieldKind::ftDateTime,
                QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    q2.exec();
    // The same kind and value bound to V2, a DATE column added by the ALTER, keep only the date.
    // The column type is therefore read for the new statement after the table changed.
    QCOMPARE(stored(QStringLiteral("V2")), QStringLiteral("'2024-05-17'"));
}

// The GUI-less main creates a QCoreApplication and runs every slot in order.
QTEST_GUILESS_MAIN(TestAssignmentConversion)
#include "tst_AssignmentConversion.moc"
