/*
 * Checks that a parameter bound straight from a result row through ParamValue::fromRow stores in
 * SQLite what the row's value bound through a QVariant stores. This holds for every declared
 * column type and for declared kinds that don't match the value. init creates erp.db with tables T
 * and D of one shape, each holding rows 1 and 2. Each data row writes a literal into a T column,
 * reads it, binds it into a D column both ways and compares what SQLite reports for the two D
 * rows. A copy made by copyRow must bind the same after its query moves on.
 */
#include "apoio/EstadoProcesso.h"
#include "db/FieldKind.h"
#include "db/Query.h"
#include "SqliteFolder.h"

#include <QTest>

using namespace zuk::db;
using namespace zuk::teste;

// Registers FieldKind with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(zuk::db::FieldKind)

namespace {

// Every kind of column, in a source table and a destination table of the same shape.
const char* const kColumns =
    "(ID INTEGER PRIMARY KEY, V VARCHAR(40), C CHAR(3), LV LONG VARCHAR, SI SMALLINT, I INTEGER,"
    " BI BIGINT, B BIT, N NUMERIC(15,2), DB DOUBLE, R REAL, D DATE, TM TIME, TS TIMESTAMP,"
    " LB LONG BINARY, X GEOMETRY)";

// T and D both take kColumns, one column per declared type with ID as primary key, so any column
// can be copied into its namesake. IDs 1 and 2 are seeded in each table so every UPDATE by ID
// below changes exactly one row. The script is returned as UTF-8 bytes for SqliteFolder::create.
QByteArray Schema() {
    return QStringLiteral("CREATE TABLE T %1; CREATE TABLE D %1;"
                          "INSERT INTO T (ID) VALUES (1); INSERT INTO T (ID) VALUES (2);"
                          "INSERT INTO D (ID) VALUES (1); INSERT INTO D (ID) VALUES (2);")
        .arg(QLatin1String(kColumns))
        .toUtf8();
}

} // namespace

// A parameter bound from a row (ParamValue::fromRow) stores exactly what binding the row's value
// through a QVariant stores, whether the backend takes the row's value as it is or not: from
// the current row of a query and from a copy of it, kept after the query moved on.
class TestSqliteRow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bindingFromARowStoresTheSame_data();
    void bindingFromARowStoresTheSame();

private:
    // Returns typeof and quote of one D cell joined by a colon, so comparing two results checks
    // the storage class and the exact value together: an integer 7 reads integer:7, the text '7'
    // reads text:'7'.
    QString stored(const QString& column, int id);

    // Declared before the connection; cleanup still resets the connection first, so it is closed
    // before the folder goes.
    std::unique_ptr<SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestSqliteRow::init() {
    ReiniciarEstado();
    m_folder = std::make_unique<SqliteFolder>();
    // The file is created with the schema before connect opens it by its name without the
    // extension.
    m_folder->create(QStringLiteral("erp.db"), Schema().constData());
    m_connection = SqliteFolder::connect(QStringLiteral("erp"));
}

void TestSqliteRow::cleanup() {
    m_connection.reset();
    m_folder.reset();
    ReiniciarEstado();
}

QString TestSqliteRow::stored(const QString& column, int id) {
    // The column name and the ID are formatted into the SQL, so column must be one of the kColumns
    // names.
    Query q(*m_connection,
            QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM D WHERE ID = %2")
                .arg(column)
                .arg(id));
    q.open();
    return q.value(0).toString();
}

void TestSqliteRow::bindingFromARowStoresTheSame_data() {
    QTest::addColumn<QString>("from");    // the source column
    QTest::addColumn<QString>("literal"); // what it holds, as SQL written straight into it
    QTest::addColumn<QString>("to");      // the destination column
    QTest::addColumn<FieldKind>("kind");  // the parameter's declared kind
    using K = FieldKind;
    // Most rows copy a column into itself with a matching kind. In the rest, the destination
    // column or the declared kind differs from what the source holds, and they check that both
    // binding paths convert the same way, not that the value arrives unchanged.
    QTest::newRow("text") << "V"
                          << "'Ação ''x'' 😀'"
                          << "V" << K::ftString;
    QTest::newRow("text with a byte-order mark") << "V"
                                                 << "X'EFBBBF616263'"
                                                 << "V" << K::ftString;
    // Casting a blob literal to TEXT stores text whose bytes are given directly rather than as
    // characters.
    QTest::newRow("text not in UTF-8") << "C"
                                       << "CAST(X'C9C7C3' AS TEXT)"
                                       << "C" << K::ftString;
    QTest::newRow("text with a NUL") << "LV"
                                     << "CAST(X'610062' AS TEXT)"
                                     << "LV" << K::ftMemo;
    QTest::newRow("empty text") << "V"
                                << "''"
                                << "V" << K::ftString;
    // For NULL, the final check also compares the copy's isNull flag with the QVariant's.
    QTest::newRow("NULL") << "V"
                          << "NULL"
                          << "V" << K::ftString;
    QTest::newRow("text into an integer column") << "V"
                                                 << "'12'"
                                                 << "I" << K::ftString;
    QTest::newRow("text declared as an integer") << "V"
                                                 << "'0012'"
                                                 << "V" << K::ftInteger;
    QTest::newRow("text declared as a date") << "V"
                                             << "'2024-01-05'"
                                             << "D" << K::ftDate;
    QTest::newRow("integer") << "I"
                             << "70000"
                             << "I" << K::ftInteger;
    QTest::newRow("large integer") << "BI"
                                   << "9007199254740993"
                                   << "BI" << K::ftLargeint;
    QTest::newRow("large integer into a float column") << "BI"
                                                       << "9007199254740993"
                                                       << "N" << K::ftLargeint;
    QTest::newRow("integer into a text column") << "I"
                                                << "7"
                                                << "V" << K::ftInteger;
    QTest::newRow("integer declared as text") << "SI"
                                              << "7"
                                              << "SI" << K::ftString;
    // SQLite keeps 5.5 as a real in an INTEGER column, since converting it would lose the
    // fraction, so the source value is a real whose declared kind is integer.
    QTest::newRow("real in an integer column") << "I"
                                               << "5.5"
                                               << "I" << K::ftInteger;
    // Text that doesn't look like a number stays text in the INTEGER column, while the parameter
    // is declared as an integer.
    QTest::newRow("text in an integer column") << "I"
                                               << "'abc'"
                                               << "I" << K::ftInteger;
    QTest::newRow("bit") << "B"
                         << "1"
                         << "B" << K::ftBoolean;
    QTest::newRow("numeric") << "N"
                             << "12.25"
                             << "N" << K::ftFloat;
    QTest::newRow("numeric holding an integer") << "N"
                                                << "9007199254740993"
                                                << "N" << K::ftFloat;
    QTest::newRow("numeric declared as an integer") << "N"
                                                    << "9007199254740993"
                                                    << "N" << K::ftInteger;
    QTest::newRow("double into a real column") << "DB"
                                               << "0.1"
                                               << "R" << K::ftFloat;
    QTest::newRow("double into an integer column") << "DB"
                                                   << "3.0"
                                                   << "I" << K::ftFloat;
    QTest::newRow("date") << "D"
                          << "'2024-01-05'"
                          << "D" << K::ftDate;
    QTest::newRow("date written otherwise") << "D"
                                            << "'2024-1-5'"
                                            << "D" << K::ftDate;
    QTest::newRow("date holding a midnight") << "D"
                                             << "'2024-01-05 00:00:00'"
                                             << "D" << K::ftDate;
    QTest::newRow("date into a timestamp column") << "D"
                                                  << "'2024-01-05'"
                                                  << "TS" << K::ftDate;
    QTest::newRow("time without fractions") << "TM"
                                            << "'14:30:00'"
                                            << "TM" << K::ftTime;
    QTest::newRow("time of a timestamp") << "TM"
                                         << "'1899-12-30 14:30:00'"
                                         << "TS" << K::ftTime;
    QTest::newRow("timestamp without fractions") << "TS"
                                                 << "'2024-01-05 10:00:00'"
                                                 << "TS" << K::ftDateTime;
    QTest::newRow("timestamp into a date column") << "TS"
                                                  << "'2024-01-05 10:00:00'"
                                                  << "D" << K::ftDateTime;
    QTest::newRow("time") << "TM"
                          << "'14:30:00.123456'"
                          << "TM" << K::ftTime;
    QTest::newRow("timestamp") << "TS"
                               << "'2024-01-05 10:00:00.250'"
                               << "TS" << K::ftDateTime;
    QTest::newRow("blob") << "LB"
                          << "X'00FF0080'"
                          << "LB" << K::ftBlob;
    QTest::newRow("empty blob") << "LB"
                                << "X''"
                                << "LB" << K::ftBlob;
    QTest::newRow("blob into a text column") << "LB"
                                             << "X'414243'"
                                             << "V" << K::ftBlob;
    QTest::newRow("text into a blob column") << "V"
                                             << "'abc'"
                                             << "LB" << K::ftString;
    QTest::newRow("column of no kind") << "X"
                                       << "12"
                                       << "X" << K::ftUnknown;
}

void TestSqliteRow::bindingFromARowStoresTheSame() {
    QFETCH(QString, from);
    QFETCH(QString, literal);
    QFETCH(QString, to);
    QFETCH(FieldKind, kind);
    // Both T rows receive the literal through create on erp.db, so whichever row the source stands
    // on holds it.
    m_folder->create(QStringLiteral("erp.db"),
                     QStringLiteral("UPDATE T SET %1 = %2").arg(from, literal).toUtf8());

    // ORDER BY ID puts row 1 first; the QVariant and the copy are both taken there, before the
    // query moves.
    Query source(*m_connection, QStringLiteral("SELECT %1 FROM T ORDER BY ID").arg(from));
    source.open();
    const QVariant value = source.value(0);
    const std::unique_ptr<Row> copy = source.copyRow();
    // One statement serves both binding paths: :V is parameter 0 by position, and :ID is set by
    // name.
    const QString update = QStringLiteral("UPDATE D SET %1 = :V WHERE ID = :ID").arg(to);

    Query throughValue(*m_connection, update);
    // The QVariant path binds the value with the declared kind into D row 1.
    throughValue.setValue(0, kind, value);
    throughValue.setValue(QStringLiteral("ID"), 1);
    // exec returns the number of rows changed, which is one, since only ID 1 matches.
    QCOMPARE(throughValue.exec(), 1);

    // what row 1 now holds is what the row's value would store; row 2 holds something else
    QCOMPARE(Query(*m_connection, QStringLiteral("UPDATE D SET %1 = 'outro' WHERE ID = 2").arg(to))
                 .exec(),
             1);
    // Row 1 now holds the QVariant path's result and row 2 holds 'outro'. holds must accept the
    // first and reject the second for both parameter forms, which keeps the check from passing
    // whatever it is given.
    Query held(*m_connection, QStringLiteral("SELECT %1 FROM D ORDER BY ID").arg(to));
    held.open();
    QVERIFY(held.holds(0, ParamValue::fromRow(kind, kind, source.row(), 0)));
    QVERIFY(held.holds(0, ParamValue{kind, value}));
    held.next();
    QVERIFY(!held.holds(0, ParamValue::fromRow(kind, kind, source.row(), 0)));
    QVERIFY(!held.holds(0, ParamValue{kind, value}));
    held.close();

    Query fromRow(*m_connection, update);
    // The row path binds the source's current row, still row 1, into D row 2, which must then read
    // exactly as row 1.
    fromRow.setValue(0, ParamValue::fromRow(kind, kind, source.row(), 0));
    fromRow.setValue(QStringLiteral("ID"), 2);
    QCOMPARE(fromRow.exec(), 1);
    QCOMPARE(stored(to, 2), stored(to, 1));

    source.next(); // the copy outlives the row it was made of
    // The copy is bound now in place of source.row(), and it overwrites D row 2 again.
    fromRow.setValue(0, ParamValue::fromRow(kind, kind, *copy, 0));
    QCOMPARE(fromRow.exec(), 1);
    QCOMPARE(stored(to, 2), stored(to, 1));
    // The copy still gives the QVariant taken from row 1, with the same null flag.
    QCOMPARE(copy->value(0), value);
    QCOMPARE(copy->isNull(0), value.isNull());
}

QTEST_GUILESS_MAIN(TestSqliteRow)
#include "tst_SqliteRow.moc"
