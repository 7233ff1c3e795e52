/*
 * Checks how the data layer types and converts column values, against a SQLite file built fresh
 * for each test. init creates table T with one column per declared type, where row 1 is fully
 * filled and row 2 has only its ID, then opens a connection to it; cleanup releases both and
 * resets the process state. Each data-driven slot has a _data function that lists the rows and a
 * body that fetches them with QFETCH. The bodies read through Query and compare FieldKind and
 * QVariant values, and the write tests check what was stored using SQLite's own quote(), typeof()
 * and hex().
 */
#include "apoio/EstadoProcesso.h"
#include "db/FieldKind.h"
#include "db/Query.h"
#include "SqliteFolder.h"

#include <QTest>

using namespace zuk::db;
using namespace zuk::teste;

// Registering FieldKind as a metatype lets it be a QTest data column and be fetched and compared
// through QFETCH and QCOMPARE.
Q_DECLARE_METATYPE(zuk::db::FieldKind)

// Reading: a column's kind comes from its declared type, the same for every row; values come
// back in the type of that kind, byte-exact, and nothing that does not fit is lost.
class TestColumnValues : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kindFromDeclaredType_data();
    void kindFromDeclaredType();
    void kindNames();
    void sameKindForEveryRow_data();
    void sameKindForEveryRow();
    void expressionsHaveNoKind();
    void textThatDoesNotFitStaysText_data();
    void textThatDoesNotFitStaysText();
    void roundTripIsByteExact_data();
    void roundTripIsByteExact();
    void fractionsTravelWhole_data();
    void fractionsTravelWhole();
    void textNotInUtf8KeepsItsBytes_data();
    void textNotInUtf8KeepsItsBytes();

private:
    // Owns the folder that holds the database file; cleanup resets it after the connection, so the
    // connection is released before its file's folder.
    std::unique_ptr<SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestColumnValues::init() {
    zuk::teste::ReiniciarEstado();
    m_folder = std::make_unique<SqliteFolder>();
    // Row 2 gets only its ID, so every other column in it is NULL; tests that read NULLs or write
    // values use that row.
    m_folder->create(QStringLiteral("erp.db"),
                     "CREATE TABLE T (ID INTEGER PRIMARY KEY, V VARCHAR(40), C CHAR(3),"
                     " LV LONG VARCHAR, SI SMALLINT, I INTEGER, BI BIGINT, B BIT,"
                     " N NUMERIC(15,2), DB DOUBLE, R REAL, D DATE, TM TIME, TS TIMESTAMP,"
                     " BIN BINARY(4), LB LONG BINARY);"
                     "INSERT INTO T VALUES (1, 'texto', 'abc', 'longo', 7, 70000, 5000000000, 1,"
                     " 12.5, 0.25, 1.5, '2024-05-17', '14:30:00', '2024-05-17 08:09:10.250',"
                     " X'00010203', X'FF00');"
                     "INSERT INTO T (ID) VALUES (2);");
    // The name passed is the file's name without the .db that create used above.
    m_connection = SqliteFolder::connect(QStringLiteral("erp"));
}

void TestColumnValues::cleanup() {
    m_connection.reset();
    m_folder.reset();
    zuk::teste::ReiniciarEstado();
}

void TestColumnValues::kindFromDeclaredType_data() {
    QTest::addColumn<QString>("declared");
    QTest::addColumn<FieldKind>("kind");
    using K = FieldKind;
    QTest::newRow("varchar") << "VARCHAR(40)" << K::ftString;
    // Matching ignores letter case and blanks, both around the type and inside the parentheses.
    QTest::newRow("lower case, blanks") << " varchar ( 40 ) " << K::ftString;
    QTest::newRow("char") << "CHAR(3)" << K::ftFixedChar;
    // A run of several blanks between words still matches.
    QTest::newRow("long varchar") << "LONG  VARCHAR" << K::ftMemo;
    QTest::newRow("long nvarchar") << "LONG NVARCHAR" << K::ftWideMemo;
    QTest::newRow("nvarchar") << "NVARCHAR(10)" << K::ftWideString;
    QTest::newRow("integer") << "INTEGER" << K::ftInteger;
    QTest::newRow("int") << "INT" << K::ftInteger;
    QTest::newRow("smallint") << "SMALLINT" << K::ftSmallint;
    QTest::newRow("tinyint") << "TINYINT" << K::ftByte;
    QTest::newRow("unsigned int") << "UNSIGNED INT" << K::ftLongWord;
    QTest::newRow("bigint") << "BIGINT" << K::ftLargeint;
    QTest::newRow("bit") << "BIT" << K::ftBoolean;
    QTest::newRow("numeric") << "NUMERIC(15,2)" << K::ftBCD;
    QTest::newRow("decimal") << "DECIMAL(10, 4)" << K::ftBCD;
    QTest::newRow("money") << "MONEY" << K::ftCurrency;
    QTest::newRow("double") << "DOUBLE" << K::ftFloat;
    QTest::newRow("real") << "REAL" << K::ftSingle;
    // A FLOAT without a size gives ftSingle, but FLOAT(53) gives ftFloat, so the precision in the
    // parentheses changes the kind.
    QTest::newRow("float") << "FLOAT" << K::ftSingle;
    QTest::newRow("float of 53 bits") << "FLOAT(53)" << K::ftFloat;
    QTest::newRow("date") << "DATE" << K::ftDate;
    QTest::newRow("time") << "TIME" << K::ftTime;
    QTest::newRow("timestamp") << "TIMESTAMP" << K::ftDateTime;
    QTest::newRow("datetime") << "DATETIME" << K::ftDateTime;
    QTest::newRow("binary") << "BINARY(4)" << K::ftBytes;
    QTest::newRow("varbinary") << "VARBINARY(8)" << K::ftVarBytes;
    QTest::newRow("long binary") << "LONG BINARY" << K::ftBlob;
    QTest::newRow("uniqueidentifier") << "UNIQUEIDENTIFIER" << K::ftGuid;
    // An empty or unrecognised declared type gives ftUnknown rather than an error.
    QTest::newRow("none") << "" << K::ftUnknown;
    QTest::newRow("unknown") << "GEOMETRY" << K::ftUnknown;
}

void TestColumnValues::kindFromDeclaredType() {
    QFETCH(QString, declared);
    QFETCH(FieldKind, kind);
    QCOMPARE(fieldKindFromDeclaredType(declared), kind);
}

void TestColumnValues::kindNames() {
    QCOMPARE(fieldKindName(FieldKind::ftUnknown), QStringLiteral("ftUnknown"));
    QCOMPARE(fieldKindName(FieldKind::ftExtended), QStringLiteral("ftExtended"));
    QCOMPARE(fieldKindName(FieldKind::ftSingle), QStringLiteral("ftSingle"));
    // the layer's own order: ftSingle comes after ftObject, ftExtended after ftByte
    QCOMPARE(int(FieldKind::ftSingle), int(FieldKind::ftObject) + 1);
    // The members' integer values are part of what is tested, not only their names.
    QCOMPARE(int(FieldKind::ftExtended), int(FieldKind::ftByte) + 1);
    // This pins an absolute position, so adding or moving members before ftLargeint makes this
    // test fail.
    QCOMPARE(int(FieldKind::ftLargeint), 25);
}

void TestColumnValues::sameKindForEveryRow_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<QVariant>("value");
    using K = FieldKind;
    QTest::newRow("varchar") << "V" << K::ftString << QVariant(QStringLiteral("texto"));
    QTest::newRow("char") << "C" << K::ftFixedChar << QVariant(QStringLiteral("abc"));
    QTest::newRow("long varchar") << "LV" << K::ftMemo << QVariant(QStringLiteral("longo"));
    QTest::newRow("smallint") << "SI" << K::ftSmallint << QVariant(7);
    QTest::newRow("integer") << "I" << K::ftInteger << QVariant(70000);
    QTest::newRow("bigint") << "BI" << K::ftLargeint << QVariant(qlonglong(5000000000));
    QTest::newRow("bit") << "B" << K::ftBoolean << QVariant(true);
    // NUMERIC(15,2) comes back as a double, so 12.5 is read as QVariant(double).
    QTest::newRow("numeric") << "N" << K::ftBCD << QVariant(12.5);
    QTest::newRow("double") << "DB" << K::ftFloat << QVariant(0.25);
    QTest::newRow("real") << "R" << K::ftSingle << QVariant(1.5);
    QTest::newRow("date") << "D" << K::ftDate << QVariant(QDate(2024, 5, 17));
    QTest::newRow("time") << "TM" << K::ftTime << QVariant(QTime(14, 30));
    // A timestamp is read as a UTC QDateTime that keeps its 250 milliseconds.
    QTest::newRow("timestamp") << "TS" << K::ftDateTime
                               << QVariant(
                                      QDateTime(QDate(2024, 5, 17), QTime(8, 9, 10, 250), Qt::UTC));
    // The explicit length 4 keeps the leading zero byte, which would otherwise end the array.
    QTest::newRow("binary") << "BIN" << K::ftBytes << QVariant(QByteArray("\0\1\2\3", 4));
    QTest::newRow("long binary") << "LB" << K::ftBlob << QVariant(QByteArray("\xff\0", 2));
}

void TestColumnValues::sameKindForEveryRow() {
    QFETCH(QString, column);
    QFETCH(FieldKind, kind);
    QFETCH(QVariant, value);
    // the NULL row first, so nothing can be guessed from a value
    Query q(*m_connection, QStringLiteral("SELECT %1 FROM DBA.T ORDER BY ID DESC").arg(column));
    q.open();
    // The kind is known while the current value is NULL, so it comes from the declared type and
    // not from the data.
    QCOMPARE(q.fieldKind(0), kind);
    QVERIFY(q.field(0).isNull());
    // A NULL reads as an invalid QVariant, not as a null of the column's type.
    QCOMPARE(q.value(0), QVariant());
    q.next();
    QCOMPARE(q.fieldKind(0), kind);
    const QVariant got = q.value(0);
    // The metatype is compared first because QVariant equality converts numbers, so 7 as int would
    // equal 7 as qlonglong.
    QCOMPARE(got.metaType(), value.metaType());
    QCOMPARE(got, value);
}

void TestColumnValues::expressionsHaveNoKind() {
    Query q(*m_connection, QStringLiteral("SELECT COUNT(*) AS Total, MAX(V) AS M, 1.5 AS F, "
                                          "NULL AS Z FROM T"));
    q.open();
    // An aggregate, a literal and a NULL have no declared type, so every column reports ftUnknown;
    // their values are still readable below.
    for (int i = 0; i < q.fieldCount(); ++i)
        QCOMPARE(q.fieldKind(i), FieldKind::ftUnknown);
    // COUNT(*) counts both rows of T, which gives 2.
    QCOMPARE(q.field(QStringLiteral("Total")).asInteger(), 2);
    // MAX skips row 2's NULL, which leaves 'texto'.
    QCOMPARE(q.field(QStringLiteral("M")).value, QVariant(QStringLiteral("texto")));
    QCOMPARE(q.field(QStringLiteral("F")).asFloat(), 1.5);
    QVERIFY(q.field(QStringLiteral("Z")).isNull());
}

void TestColumnValues::textThatDoesNotFitStaysText_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    // Each text here fails to parse as the column's type: there is no 31 February, the date column
    // gets a time of day, and the numeric uses a comma as the decimal mark.
    QTest::newRow("date") << "D"
                          << "31/02/2024";
    QTest::newRow("date with a time of day") << "D"
                                             << "2024-05-17 10:00:00";
    QTest::newRow("time") << "TM"
                          << "meio-dia";
    QTest::newRow("timestamp") << "TS"
                               << "ontem";
    QTest::newRow("integer") << "I"
                             << "doze";
    QTest::newRow("numeric") << "N"
                             << "1,5";
    QTest::newRow("bit") << "B"
                         << "talvez";
}

void TestColumnValues::textThatDoesNotFitStaysText() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    // The text is put inline as a quoted literal, and SQLite keeps as TEXT what its column
    // affinity cannot convert.
    Query w(*m_connection, QStringLiteral("UPDATE T SET %1 = '%2' WHERE ID = 2").arg(column, text));
    // exec returns the number of rows changed, which is 1 because only row 2 matches.
    QCOMPARE(w.exec(), 1);
    Query r(*m_connection, QStringLiteral("SELECT %1 FROM T WHERE ID = 2").arg(column));
    r.open();
    // The text comes back unchanged as a QString, not converted, emptied or turned into NULL.
    QCOMPARE(r.value(0), QVariant(text));
    QCOMPARE(r.field(0).asString(), text);
}

void TestColumnValues::roundTripIsByteExact_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("quotes") << "V" << QVariant(QStringLiteral("O'Brien \"x\" ''"));
    QTest::newRow("accents") << "V" << QVariant(QStringLiteral("Ação, coração, Ñ, ß"));
    QTest::newRow("outside the BMP")
        << "LV" << QVariant(QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E"));
    QTest::newRow("leading byte-order mark")
        << "V" << QVariant(QString(QChar(0xFEFF)) + QStringLiteral("abc"));
    QTest::newRow("empty is not NULL") << "V" << QVariant(QString(""));
    // Three characters fill CHAR(3) exactly, and the blanks must be neither trimmed nor padded.
    QTest::newRow("blanks kept") << "C" << QVariant(QStringLiteral(" a "));
    QTest::newRow("long text") << "LV" << QVariant(QString(100000, QLatin1Char('x')));
    // The length 5 keeps the embedded zero bytes in the array.
    QTest::newRow("blob with NULs") << "LB" << QVariant(QByteArray("\0a\0\xff\x80", 5));
    QTest::newRow("empty blob") << "LB" << QVariant(QByteArray(""));
    QTest::newRow("text into a blob comes back as bytes")
        << "LB" << QVariant(QStringLiteral("Ação"));
}

void TestColumnValues::roundTripIsByteExact() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    Query w(*m_connection, QStringLiteral("UPDATE T SET %1 = :VALOR WHERE ID = 2").arg(column));
    w.setValue(QStringLiteral("VALOR"), value);
    QCOMPARE(w.exec(), 1);
    Query r(*m_connection, QStringLiteral("SELECT %1 FROM T WHERE ID = 2").arg(column));
    r.open();
    const QVariant got = r.value(0);
    QVERIFY(!got.isNull());
    // Text in a blob column reads as its UTF-8 bytes, so "Ação" comes back as a 6-byte QByteArray,
    // because ç and ã take two bytes each.
    if (value.typeId() == QMetaType::QString && column == QLatin1String("LB"))
        QCOMPARE(got, QVariant(value.toString().toUtf8()));
    else
        QCOMPARE(got, value);
}

void TestColumnValues::fractionsTravelWhole_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    // same wraps the text itself as a QString QVariant, which is what a row expects when its
    // fraction is finer than milliseconds.
    const auto same = [](const char* t) { return QVariant(QString::fromLatin1(t)); };
    QTest::newRow("timestamp, microseconds")
        << "TS"
        << "2024-01-02 03:04:05.123456" << same("2024-01-02 03:04:05.123456");
    // Read as a QTime, .000001 would round to 0 ms, so this value must stay text.
    QTest::newRow("timestamp, one microsecond")
        << "TS"
        << "2024-01-02 03:04:05.000001" << same("2024-01-02 03:04:05.000001");
    // Three fractional digits fit a QTime, so this row reads as a UTC QDateTime with 120 ms.
    QTest::newRow("timestamp, milliseconds")
        << "TS"
        << "2024-01-02 03:04:05.120"
        << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 120), Qt::UTC));
    QTest::newRow("time, microseconds") << "TM"
                                        << "03:04:05.999999" << same("03:04:05.999999");
    // .001 fits a QTime as 1 ms, so this row reads as QTime(3, 4, 5, 1).
    QTest::newRow("time, milliseconds") << "TM"
                                        << "03:04:05.001" << QVariant(QTime(3, 4, 5, 1));
}

// A fraction finer than a QTime holds comes back as its text; read and written back with the
// column's kind, the value is stored as it was, to the microsecond.
void TestColumnValues::fractionsTravelWhole() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    Query w(*m_connection, QStringLiteral("UPDATE T SET %1 = '%2' WHERE ID = 1").arg(column, text));
    QCOMPARE(w.exec(), 1);
    Query r(*m_connection, QStringLiteral("SELECT %1 FROM T WHERE ID = 1").arg(column));
    r.open();
    QCOMPARE(r.value(0).metaType(), value.metaType());
    QCOMPARE(r.value(0), value);
    Query back(*m_connection, QStringLiteral("UPDATE T SET %1 = :V WHERE ID = 2").arg(column));
    // The column's kind goes with the value, so a QString read from a TIMESTAMP or TIME column is
    // written back as that column's value.
    back.setValue(QStringLiteral("V"), r.fieldKind(0), r.value(0));
    QCOMPARE(back.exec(), 1);
    // quote() returns the stored value as an SQL literal, and text comes out in single quotes.
    Query stored(*m_connection, QStringLiteral("SELECT quote(%1) FROM T WHERE ID = 2").arg(column));
    stored.open();
    // Row 2 must hold exactly the text written to row 1, for example '2024-01-02 03:04:05.120',
    // with the trailing zero kept.
    QCOMPARE(stored.value(0).toString(), QLatin1Char('\'') + text + QLatin1Char('\''));
}

void TestColumnValues::textNotInUtf8KeepsItsBytes_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("bytes");
    // Each byte sequence below is not valid UTF-8.
    QTest::newRow("varchar, Latin-1") << "V" << QByteArray("CAFE\xE9");
    QTest::newRow("char, Latin-1") << "C" << QByteArray("\xC9\xC7\xC3");
    QTest::newRow("long varchar, cut sequence") << "LV" << QByteArray("a\xE2\x82");
    QTest::newRow("varchar, encoded surrogate") << "V" << QByteArray("\xED\xA0\x80");
}

// Text an old import left in another encoding is read as its bytes (a QByteArray in a column of
// a text kind), and written back, or compared, with the column's kind as those same bytes, as
// text; the text of the field is a readable stand-in.
void TestColumnValues::textNotInUtf8KeepsItsBytes() {
    QFETCH(QString, column);
    QFETCH(QByteArray, bytes);
    const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    // CAST of a blob literal to TEXT stores the raw bytes with the text storage class, and the
    // layer does no encoding on the way.
    Query w(*m_connection,
            QStringLiteral("UPDATE T SET %1 = CAST(X'%2' AS TEXT) WHERE ID = 1").arg(column, hex));
    QCOMPARE(w.exec(), 1);
    Query r(*m_connection, QStringLiteral("SELECT %1 FROM T WHERE ID = 1").arg(column));
    r.open();
    // Bytes that are not valid UTF-8 read as a QByteArray even though the column has a text kind.
    QCOMPARE(r.value(0), QVariant(bytes));
    QVERIFY(!r.field(0).asString().isEmpty());

    Query back(*m_connection, QStringLiteral("UPDATE T SET %1 = :V WHERE ID = 2").arg(column));
    back.setValue(QStringLiteral("V"), r.fieldKind(0), r.value(0));
    QCOMPARE(back.exec(), 1);
    // typeof and hex together check both the storage class, which must be text, and the exact
    // bytes.
    Query stored(
        *m_connection,
        QStringLiteral("SELECT typeof(%1) || ':' || hex(%1) FROM T WHERE ID = 2").arg(column));
    stored.open();
    QCOMPARE(stored.value(0).toString(), QStringLiteral("text:") + hex);

    // Bound with the text kind, the bytes match both row 1 and row 2, which gives 2; in SQLite a
    // BLOB never equals a TEXT, so binding them as a blob would match neither row.
    Query find(*m_connection,
               QStringLiteral("SELECT COUNT(*) AS Total FROM T WHERE %1 = :V").arg(column));
    find.setValue(QStringLiteral("V"), r.fieldKind(0), r.value(0));
    find.open();
    QCOMPARE(find.field(QStringLiteral("Total")).asInteger(), 2);
}

// This expands to a main() without a GUI application; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestColumnValues)
#include "tst_ColumnValues.moc"
