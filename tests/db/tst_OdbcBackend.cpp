#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "SqliteFolder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTest>

using namespace zuk::db;
using namespace zuk::teste;

namespace {

// The same small ERP database for both backends: a table of every column kind with the values
// that travel badly (texts outside the Basic Multilingual Plane, blobs with zero bytes, 64-bit
// integers past a double's precision, times and timestamps with fractions, timestamps inside the
// daylight-saving gaps of Brazil's past: 2018-11-04 00:00 and 1999-10-03 00:00 did not exist on
// the wall clocks of São Paulo), NULLs of every kind, and the tables of the dialect's cases.
const char* const kErp =
    "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(100), MEMO LONG VARCHAR,"
    " FIXO CHAR(3), INTEIRO INTEGER, PEQUENO SMALLINT, GRANDE BIGINT, REAL_ DOUBLE,"
    " NUMERICO NUMERIC(15,2), BIT_ BIT, DATA DATE, HORA TIME, QUANDO TIMESTAMP,"
    " BINARIO LONG BINARY);"
    "INSERT INTO TIPOS VALUES (1, 'ação 😀 𝄞', 'uma linha\noutra', 'ab ', 2147483647, -32768,"
    " 9007199254740993, 1234.5, 12.34, 1, '2024-02-29', '12:34:56.789', '2018-11-04 00:00:00',"
    " X'00FF00');"
    "INSERT INTO TIPOS VALUES (2, '', '', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
    " NULL, NULL);"
    "INSERT INTO TIPOS VALUES (3, 'it''s \"x\"; -- /*', NULL, 'x', -1, 0, -9007199254740993,"
    " -0.01, 0, 0, '1999-10-03', '23:59:59.5', '1999-10-03 00:00:00.5', X'');"
    "INSERT INTO TIPOS VALUES (4, 'frações', NULL, NULL, 7, 7, 7, 7, 7, 1, '2018-11-04',"
    " '00:00:00.000001', '2018-11-04 00:30:00.123456', X'DEADBEEF');"
    "CREATE TABLE TBGERSENHA (NOME VARCHAR(20)); INSERT INTO TBGERSENHA VALUES ('ANA'), ('BIA');"
    "CREATE TABLE TBGERSCRIPT (TIPO_SCRIPT INTEGER, VERSAO_APLICATIVO VARCHAR(20),"
    " DATA_EXECUCAO TIMESTAMP);"
    "INSERT INTO TBGERSCRIPT VALUES (1, '1.0', '2024-01-01 10:00:00'),"
    " (1, '2.0', '2024-02-01 10:00:00'), (1, '3.0', '2024-03-01 10:00:00'),"
    " (2, '9.0', '2023-03-01 10:00:00');"
    "CREATE TABLE TBESTFOR_PROD (FORNECEDOR INTEGER NOT NULL, DESCRICAO VARCHAR(40),"
    " PRODUTO VARCHAR(20) NOT NULL, PRECO NUMERIC(15,2) DEFAULT 0,"
    " PRIMARY KEY (PRODUTO, FORNECEDOR));"
    "CREATE TABLE T (A INTEGER PRIMARY KEY, B VARCHAR(10) NOT NULL);"
    "INSERT INTO T VALUES (1, 'um');"
    "CREATE TRIGGER R BEFORE UPDATE ON T WHEN NEW.B = 'proibido'"
    " BEGIN SELECT RAISE(ABORT, 'proibido'); END;";

// A value as a test can compare it: its type and its content, exactly.
QString Show(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("bytes:") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return QStringLiteral("QDateTime:%1 valid=%2 fuso=%3")
            .arg(dt.toString(Qt::ISODateWithMs))
            .arg(dt.isValid())
            .arg(int(dt.timeSpec()));
    }
    case QMetaType::QTime:
        return QStringLiteral("QTime:") + v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::Double:
        return QStringLiteral("double:") + QString::number(v.toDouble(), 'g', 17);
    default:
        return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
    }
}

// Every row of a query: its columns' names and kinds, then each value shown.
QStringList Results(Connection& c, const QString& sql, const QVariantMap& params = {}) {
    Query q(c, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setValue(it.key(), it.value());
    q.open();
    QStringList out;
    QStringList header;
    for (int i = 0; i < q.fieldCount(); ++i)
        header << q.fieldName(i) + QLatin1Char(':') + fieldKindName(q.fieldKind(i));
    out << header.join(QLatin1Char('|'));
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << Show(q.value(i));
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// A table's stored values, with SQLite's own storage classes, read beside the data layer.
QStringList Stored(const QString& file, const QString& table) {
    QStringList columns;
    for (const QVariantList& l :
         Linhas(file, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
        columns << QStringLiteral("typeof(\"%1\")||':'||quote(\"%1\")").arg(l[0].toString());
    QStringList rows;
    for (const QVariantList& l :
         Linhas(file, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                          .arg(columns.join(QStringLiteral("||'|'||")), table)))
        rows << l[0].toString();
    return rows;
}

} // namespace

// The ODBC backend on the ODBC API, through unixODBC's SQLite driver: a SQLite data source
// (ZUK_ODBC_DRIVER=SQLite3) answers as the embedded backend does, value by value (how it fails
// is tested with the embedded backend's failures, tst_SqliteBackend); batches run every row on
// its own; any other data source gets the statements exactly as written.
class TestOdbcBackend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsAsTheEmbeddedBackend_data();
    void readsAsTheEmbeddedBackend();
    void writesAsTheEmbeddedBackend_data();
    void writesAsTheEmbeddedBackend();
    void oneStatementTakesValuesOfEveryLength();
    void catalogueAndOptionFollowTheDatabase();
    void transactionsCommitOrUndo_data();
    void transactionsCommitOrUndo();
    void batchesRunEveryRowOnItsOwn_data();
    void batchesRunEveryRowOnItsOwn();
    void otherDataSourcesGetTheStatementsAsWritten();

private:
    // The fixture's copy for a backend ("SQLITE" or "ODBC"), opened through it.
    std::unique_ptr<Connection> connect(const char* backend);
    QString file(const char* backend) const;

    std::unique_ptr<SqliteFolder> m_folder;
};

void TestOdbcBackend::initTestCase() {
    // the test means nothing where the gaps are not gaps
    QVERIFY2(!QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid() &&
                 !QDateTime(QDate(1999, 10, 3), QTime(0, 0)).isValid(),
             "TZ=America/Sao_Paulo is not in effect");
}

void TestOdbcBackend::init() {
    ReiniciarEstado();
    m_folder = std::make_unique<SqliteFolder>();
    for (const char* backend : {"SQLITE", "ODBC"})
        m_folder->create(QFileInfo(file(backend)).fileName(), kErp);
    qputenv("ZUK_ODBC_DRIVER", "SQLite3");
    qunsetenv("ZUK_ODBC_CONEXAO");
}

void TestOdbcBackend::cleanup() {
    m_folder.reset();
    qputenv("ZUK_DRIVER", "SQLITE");
    qunsetenv("ZUK_ODBC_DRIVER");
    qunsetenv("ZUK_ODBC_CONEXAO");
    ReiniciarEstado();
}

QString TestOdbcBackend::file(const char* backend) const {
    return m_folder->path(QStringLiteral("erp_%1.db").arg(QString::fromLatin1(backend).toLower()));
}

std::unique_ptr<Connection> TestOdbcBackend::connect(const char* backend) {
    qputenv("ZUK_DRIVER", backend);
    auto c = SqliteFolder::connect(QStringLiteral("erp_") + QString::fromLatin1(backend).toLower());
    c->open();
    return c;
}

void TestOdbcBackend::readsAsTheEmbeddedBackend_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    QTest::newRow("every kind") << "SELECT * FROM TIPOS ORDER BY ID" << QVariantMap{};
    QTest::newRow("owner DBA") << "SELECT NOME FROM DBA.TBGERSENHA ORDER BY 1" << QVariantMap{};
    QTest::newRow("owner dba, qualified column")
        << "SELECT dba.TBGERSENHA.NOME FROM dba.TBGERSENHA ORDER BY 1" << QVariantMap{};
    QTest::newRow("no owner") << "SELECT NOME FROM TBGERSENHA ORDER BY 1" << QVariantMap{};
    QTest::newRow("top") << "SELECT TOP 1 VERSAO_APLICATIVO FROM dba.TBGERSCRIPT WHERE "
                            "TIPO_SCRIPT = 1 ORDER BY DATA_EXECUCAO DESC"
                         << QVariantMap{};
    QTest::newRow("top start at") << "SELECT TOP 2 START AT 2 VERSAO_APLICATIVO FROM TBGERSCRIPT "
                                     "ORDER BY DATA_EXECUCAO"
                                  << QVariantMap{};
    QTest::newRow("top given by parameters")
        << "SELECT TOP :N START AT :M VERSAO_APLICATIVO FROM TBGERSCRIPT WHERE TIPO_SCRIPT = :T "
           "ORDER BY DATA_EXECUCAO"
        << QVariantMap{{"N", 1}, {"M", 2}, {"T", 1}};
    QTest::newRow("hash") << "SELECT HASH('hv3r@KK', 'md5') AS H, HASH(:P) AS P"
                          << QVariantMap{{"P", QStringLiteral("ação 😀")}};
    QTest::newRow("count") << "SELECT COUNT(*) AS Total FROM TIPOS WHERE ID > :ID"
                           << QVariantMap{{"ID", 1}};
    QTest::newRow("a text compared with an integer column")
        << "SELECT ID FROM TIPOS WHERE INTEIRO = :V" << QVariantMap{{"V", "2147483647"}};
    QTest::newRow("a date compared with a date column")
        << "SELECT ID FROM TIPOS WHERE DATA = :D" << QVariantMap{{"D", QDate(2018, 11, 4)}};
    QTest::newRow("a name written twice")
        << "SELECT ID FROM TIPOS WHERE ID = :ID OR ID = :ID + 2 ORDER BY ID"
        << QVariantMap{{"ID", 1}};
    QTest::newRow("catalogue") << "SELECT pkey, COL.column_name FROM SYS.SYSCOLUMN AS COL JOIN "
                                  "SYS.SYSTABLE AS TAB ON TAB.table_id = COL.table_id WHERE "
                                  "TAB.table_name = :Tabela ORDER BY COL.column_id"
                               << QVariantMap{{"Tabela", "tbestfor_prod"}};
    QTest::newRow("catalogue types")
        << "SELECT c.domain, c.nulls, c.width, c.scale, c.\"default\" FROM SYS.SYSCOLUMN c JOIN "
           "SYS.SYSTABLE t ON t.table_id = c.table_id WHERE t.table_name = 'TBESTFOR_PROD' "
           "ORDER BY c.column_id"
        << QVariantMap{};
}

// The same statement on two copies of one database, through the embedded backend and through
// ODBC: the same columns, kinds and values, type for type.
void TestOdbcBackend::readsAsTheEmbeddedBackend() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    const auto embedded = connect("SQLITE");
    const auto odbc = connect("ODBC");
    const QStringList expected = Results(*embedded, sql, params);
    QVERIFY(expected.size() > 1);
    QCOMPARE(Results(*odbc, sql, params), expected);
}

void TestOdbcBackend::writesAsTheEmbeddedBackend_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    // SQLite's ODBC driver reads a REAL through SQLite's text of it, 15 significant digits: a
    // double beyond them is written exactly but comes back rounded (a limit of that driver)
    QTest::addColumn<bool>("readsBack");
    const auto k = [](FieldKind f) { return int(f); };
    QTest::newRow("text outside the BMP")
        << "TEXTO" << k(FieldKind::ftString) << QVariant(QStringLiteral("𝄞 ação 😀 \"'\\")) << true;
    QTest::newRow("empty text") << "TEXTO" << k(FieldKind::ftString) << QVariant(QString(""))
                                << true;
    QTest::newRow("long text") << "MEMO" << k(FieldKind::ftString)
                               << QVariant(QString(100000, QChar(0x00e7))) << true;
    QTest::newRow("a number as text into an integer column")
        << "INTEIRO" << k(FieldKind::ftString) << QVariant(QStringLiteral("42")) << true;
    QTest::newRow("64-bit integer")
        << "GRANDE" << k(FieldKind::ftLargeint) << QVariant(qlonglong(9007199254740993LL)) << true;
    QTest::newRow("double") << "REAL_" << k(FieldKind::ftFloat) << QVariant(1234.56789012345)
                            << true;
    QTest::newRow("double beyond 15 digits")
        << "REAL_" << k(FieldKind::ftFloat) << QVariant(0.1 + 0.2) << false;
    QTest::newRow("integer into a numeric column")
        << "NUMERICO" << k(FieldKind::ftFloat) << QVariant(12.0) << true;
    QTest::newRow("bit") << "BIT_" << k(FieldKind::ftBoolean) << QVariant(true) << true;
    QTest::newRow("date") << "DATA" << k(FieldKind::ftDate) << QVariant(QDate(1999, 10, 3)) << true;
    QTest::newRow("time with milliseconds")
        << "HORA" << k(FieldKind::ftTime) << QVariant(QTime(23, 59, 59, 999)) << true;
    QTest::newRow("time with microseconds, as text")
        << "HORA" << k(FieldKind::ftDateTime)
        << QVariant(QStringLiteral("1899-12-30 12:00:00.000001")) << true;
    QTest::newRow("timestamp in a daylight-saving gap")
        << "QUANDO" << k(FieldKind::ftDateTime)
        << QVariant(QDateTime(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC)) << true;
    QTest::newRow("timestamp with microseconds, as text")
        << "QUANDO" << k(FieldKind::ftDateTime)
        << QVariant(QStringLiteral("1999-10-03 00:00:00.654321")) << true;
    QTest::newRow("blob with zero bytes")
        << "BINARIO" << k(FieldKind::ftBlob) << QVariant(QByteArray("\0\1\0\xff", 4)) << true;
    QTest::newRow("empty blob") << "BINARIO" << k(FieldKind::ftBlob) << QVariant(QByteArray(""))
                                << true;
    QTest::newRow("long blob") << "BINARIO" << k(FieldKind::ftBlob)
                               << QVariant(QByteArray(70000, '\0') + QByteArray(70000, '\x7f'))
                               << true;
    QTest::newRow("NULL text") << "TEXTO" << k(FieldKind::ftString) << QVariant() << true;
    QTest::newRow("NULL integer") << "INTEIRO" << k(FieldKind::ftInteger) << QVariant() << true;
    QTest::newRow("NULL timestamp") << "QUANDO" << k(FieldKind::ftDateTime) << QVariant() << true;
    QTest::newRow("NULL blob") << "BINARIO" << k(FieldKind::ftBlob) << QVariant() << true;
}

// A value written through ODBC is stored as the embedded backend stores it (converted for its
// column) and reads back the same, on insert and on update.
void TestOdbcBackend::writesAsTheEmbeddedBackend() {
    QFETCH(QString, column);
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(bool, readsBack);
    for (const char* backend : {"SQLITE", "ODBC"}) {
        const auto c = connect(backend);
        Query update(*c, QStringLiteral("UPDATE TIPOS SET %1 = :V WHERE ID = 1").arg(column));
        update.setValue(QStringLiteral("V"), FieldKind(kind), value);
        QCOMPARE(update.exec(), 1);
        Query insert(*c, QStringLiteral("INSERT INTO TIPOS (ID, %1) VALUES (:ID, :V)").arg(column));
        insert.setValue(QStringLiteral("ID"), 9);
        insert.setValue(QStringLiteral("V"), FieldKind(kind), value);
        QCOMPARE(insert.exec(), 1);
    }
    QCOMPARE(Stored(file("ODBC"), QStringLiteral("TIPOS")),
             Stored(file("SQLITE"), QStringLiteral("TIPOS")));
    if (!readsBack)
        return;
    const QString read =
        QStringLiteral("SELECT ID, %1 FROM TIPOS WHERE ID IN (1, 9) ORDER BY ID").arg(column);
    QCOMPARE(Results(*connect("ODBC"), read), Results(*connect("SQLITE"), read));
}

// One prepared statement, run again and again with values of other lengths, NULLs between them,
// row by row and in a batch: each row gets its own value (SQLite's driver keeps the first
// length of a binary value unless it is bound again).
void TestOdbcBackend::oneStatementTakesValuesOfEveryLength() {
    const QList<QVariant> values{QByteArray("\x01\x02\x03", 3),
                                 QVariant(),
                                 QByteArray(""),
                                 QByteArray("\x04", 1),
                                 QByteArray(70000, '\x05'),
                                 QByteArray("\x06\x00", 2)};
    for (const char* backend : {"SQLITE", "ODBC"}) {
        const auto c = connect(backend);
        Query insert(*c,
                     QStringLiteral("INSERT INTO TIPOS (ID, BINARIO, TEXTO) VALUES (:ID, :B, :T)"));
        std::vector<std::vector<ParamValue>> batch;
        for (int i = 0; i < values.size(); ++i) {
            const QVariant text =
                values[i].isNull() ? QVariant() : QVariant(QString(i, QChar('a' + i)));
            insert.setValue(QStringLiteral("ID"), 10 + i);
            insert.setValue(QStringLiteral("B"), FieldKind::ftBlob, values[i]);
            insert.setValue(QStringLiteral("T"), FieldKind::ftString, text);
            QCOMPARE(insert.exec(), 1);
            batch.push_back({{FieldKind::ftInteger, 20 + i},
                             {FieldKind::ftBlob, values[i]},
                             {FieldKind::ftString, text}});
        }
        for (const auto& refused : insert.execBatch(batch))
            QVERIFY(!refused);
    }
    QCOMPARE(Stored(file("ODBC"), QStringLiteral("TIPOS")),
             Stored(file("SQLITE"), QStringLiteral("TIPOS")));
    const QStringList stored = Stored(file("ODBC"), QStringLiteral("TIPOS"));
    QVERIFY(stored.contains(QStringLiteral("integer:13|text:'ddd'|null:NULL|null:NULL|null:NULL|"
                                           "null:NULL|null:NULL|null:NULL|null:NULL|null:NULL|"
                                           "null:NULL|null:NULL|null:NULL|blob:X'04'")));
}

// The SYS catalogue follows the schema changed by the connection itself or by another one, and
// the trigger option block is stored where the database's triggers read it.
void TestOdbcBackend::catalogueAndOptionFollowTheDatabase() {
    const auto c = connect("ODBC");
    const QString tables = QStringLiteral("SELECT COUNT(*) FROM SYS.SYSTABLE WHERE table_name = "
                                          ":T");
    QCOMPARE(Results(*c, tables, {{"T", "NOVA"}}).value(1), QStringLiteral("qlonglong:0"));
    Query(*c, QStringLiteral("CREATE TABLE NOVA (X INTEGER)")).exec();
    QCOMPARE(Results(*c, tables, {{"T", "NOVA"}}).value(1), QStringLiteral("qlonglong:1"));
    Executar(file("ODBC"), QStringLiteral("CREATE TABLE OUTRA (Y INTEGER)"));
    QCOMPARE(Results(*c, tables, {{"T", "outra"}}).value(1), QStringLiteral("qlonglong:1"));

    Query(*c, QStringLiteral("BEGIN\nSET OPTION GRELMO.FIRE_TRIGGERS = 'OFF'\nEND")).exec();
    Query(*c, QStringLiteral("SET OPTION FIRE_TRIGGERS = 'on'")).exec();
    QCOMPARE(LinhaComoTexto(file("ODBC"), QStringLiteral("SELECT LOGIN, OPCAO, VALOR FROM "
                                                         "ZUK_OPCOES_LOGIN")),
             (QStringList{"GRELMO", "FIRE_TRIGGERS", "ON"}));
}

void TestOdbcBackend::transactionsCommitOrUndo_data() {
    QTest::addColumn<bool>("commit");
    QTest::newRow("committed") << true;
    QTest::newRow("left without commit") << false;
}

// A delete and an insert in one transaction take effect together, or not at all; afterwards
// statements commit by themselves again. Both ends of a transaction count as statements.
void TestOdbcBackend::transactionsCommitOrUndo() {
    QFETCH(bool, commit);
    const auto c = connect("ODBC");
    const quint64 before = c->statementCount();
    {
        Transaction t(*c);
        Query(*c, QStringLiteral("DELETE FROM T")).exec();
        Query(*c, QStringLiteral("INSERT INTO T (A, B) VALUES (2, 'depois')")).exec();
        if (commit)
            t.commit();
    }
    QCOMPARE(c->statementCount(), before + 3);
    Query(*c, QStringLiteral("INSERT INTO T (A, B) VALUES (3, 'sozinha')")).exec();
    QCOMPARE(Results(*c, QStringLiteral("SELECT B FROM T ORDER BY A")).mid(1),
             commit ? QStringList({"QString:depois", "QString:sozinha"})
                    : QStringList({"QString:um", "QString:sozinha"}));
}

void TestOdbcBackend::batchesRunEveryRowOnItsOwn_data() {
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<QVariantList>("keys");
    QTest::addColumn<QVariantList>("texts");
    QTest::addColumn<QList<int>>("refused");
    const QString t = QStringLiteral("ç😀");
    for (const char* backend : {"SQLITE", "ODBC"}) {
        const QByteArray b(backend);
        QTest::addRow("%s: every row written", backend)
            << b << QVariantList{2, 3, 4, 5} << QVariantList{t, t, t, t} << QList<int>{};
        QTest::addRow("%s: the first row refused", backend)
            << b << QVariantList{1, 3, 4, 5} << QVariantList{t, t, t, t} << QList<int>{0};
        QTest::addRow("%s: rows refused in the middle and at the end", backend)
            << b << QVariantList{2, 1, 4, 1, 5, 5} << QVariantList{t, t, t, t, t, t}
            << QList<int>{1, 3, 5};
        QTest::addRow("%s: a NULL refused by its column", backend)
            << b << QVariantList{2, 3, 4} << QVariantList{t, QVariant(), t} << QList<int>{1};
        QTest::addRow("%s: values of two types, row by row", backend)
            << b << QVariantList{2, QStringLiteral("x"), 4} << QVariantList{t, t, t}
            << QList<int>{1};
    }
}

// One statement for many rows (ODBC: one round trip, through array binding): a refused row is
// reported in its place and the others are written; the connection counts one statement.
void TestOdbcBackend::batchesRunEveryRowOnItsOwn() {
    QFETCH(QByteArray, backend);
    QFETCH(QVariantList, keys);
    QFETCH(QVariantList, texts);
    QFETCH(QList<int>, refused);
    const auto c = connect(backend.constData());
    std::vector<std::vector<ParamValue>> rows;
    QStringList expected = Stored(file(backend.constData()), QStringLiteral("T"));
    for (int i = 0; i < keys.size(); ++i) {
        rows.push_back({{FieldKind::ftInteger, keys[i]}, {FieldKind::ftString, texts[i]}});
        if (!refused.contains(i))
            expected << QStringLiteral("integer:%1|text:'%2'")
                            .arg(keys[i].toInt())
                            .arg(texts[i].toString());
    }
    std::sort(expected.begin(), expected.end());
    Query insert(*c, QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B)"));
    const quint64 before = c->statementCount();
    const BatchOutcome outcome = insert.execBatch(rows);
    QCOMPARE(c->statementCount(), before + 1);
    QCOMPARE(int(outcome.size()), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(outcome[i].has_value(), refused.contains(i));
        if (outcome[i]) {
            QVERIFY(!outcome[i]->connectionFailure());
            QVERIFY(!outcome[i]->message().isEmpty());
        }
    }
    QStringList stored = Stored(file(backend.constData()), QStringLiteral("T"));
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, expected);
    // the statement is usable row by row afterwards
    insert.setValue(QStringLiteral("A"), 99);
    insert.setValue(QStringLiteral("B"), QStringLiteral("depois"));
    QCOMPARE(insert.exec(), 1);
}

// Without the SQLite preparation (a whole connection text of its own, as for any server) the
// statements go exactly as written: the server's dialect is not SQLite's. Dates and timestamps
// then travel as ODBC structures, times by their text, without any time-zone conversion.
void TestOdbcBackend::otherDataSourcesGetTheStatementsAsWritten() {
    qputenv("ZUK_DRIVER", "ODBC");
    qputenv("ZUK_ODBC_CONEXAO",
            QByteArray("Driver={SQLite3};NoCreat=1;Database=") + file("ODBC").toUtf8() + ";");
    auto c = SqliteFolder::connect(QStringLiteral("qualquer"));
    for (const QString& sql : {QStringLiteral("SELECT TOP 1 ID FROM TIPOS"),
                               QStringLiteral("SELECT HASH('a') AS H FROM TIPOS"),
                               QStringLiteral("SELECT ID FROM DBA.TIPOS")}) {
        try {
            Query(*c, sql).open();
            QFAIL(qPrintable(QStringLiteral("rewritten for SQLite: ") + sql));
        } catch (const DbError& e) {
            QVERIFY2(!e.connectionFailure(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("SQLSTATE")), qPrintable(e.message()));
        }
    }
    QCOMPARE(Results(*c, QStringLiteral("SELECT DATA, HORA, QUANDO FROM TIPOS WHERE ID IN (1, 3) "
                                        "ORDER BY ID"))
                 .mid(1),
             (QStringList{"QDate:2024-02-29|QTime:12:34:56.789|QDateTime:2018-11-04T00:00:00.000Z "
                          "valid=1 fuso=1",
                          "QDate:1999-10-03|QTime:23:59:59.500|QDateTime:1999-10-03T00:00:00.500Z "
                          "valid=1 fuso=1"}));
    Query update(*c, QStringLiteral("UPDATE TIPOS SET QUANDO = :Q, HORA = :H WHERE ID = 2"));
    update.setValue(QStringLiteral("Q"),
                    QDateTime(QDate(1999, 10, 3), QTime(0, 0, 0, 250), Qt::UTC));
    update.setValue(QStringLiteral("H"), QTime(10, 20, 30, 400));
    QCOMPARE(update.exec(), 1);
    QCOMPARE(Results(*c, QStringLiteral("SELECT HORA, QUANDO FROM TIPOS WHERE ID = 2")).value(1),
             QStringLiteral("QTime:10:20:30.400|QDateTime:1999-10-03T00:00:00.250Z valid=1 "
                            "fuso=1"));
}

QTEST_GUILESS_MAIN(TestOdbcBackend)
#include "tst_OdbcBackend.moc"
