/*
 * Tests Query against a SQLite database that SqliteFolder creates fresh for each test. Parameter
 * names are parsed from the SQL text, skipping literals, quoted names and comments. Values are
 * bound by name or by index, and results are read forward with fields looked up by name. init
 * builds table T with two rows and a Connection that is not yet opened, and cleanup drops the
 * connection before its folder. Other cases check that setting the SQL clears bound values, that a
 * closed connection reopens on the next open, and that a read-only connection refuses anything but
 * a SELECT.
 */
#include "apoio/EstadoProcesso.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "SqliteFolder.h"

#include <QFile>
#include <QTest>

using namespace zuk::db;
using namespace zuk::teste;

// Statements with named parameters: names from the text itself, each bound once, never a silent
// NULL; reading forward, fields by name.
class TestQuery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void namesComeFromTheText_data();
    void namesComeFromTheText();
    void nameWrittenTwiceIsOneValue();
    void unboundParameterIsRefused();
    void unknownNameIsRefused();
    void nullWithDeclaredKind_data();
    void nullWithDeclaredKind();
    void sameTextKeepsItsStatement();
    void rebindsRowAfterRow();
    void fieldsByNameWithoutRegardToCase();
    void emptyResultReadsAsNull();
    void closedConnectionReopensForTheNextStatement();
    void readOnlyConnectionRunsSelectsOnly_data();
    void readOnlyConnectionRunsSelectsOnly();

private:
    // Recreated in init, so every test starts from the same file holding rows 1 ('um') and 2
    // ('dois').
    std::unique_ptr<SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestQuery::init() {
    zuk::teste::ReiniciarEstado();
    m_folder = std::make_unique<SqliteFolder>();
    m_folder->create(
        QStringLiteral("erp.db"),
        "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(15,2),"
        " DATA DATE, ATIVO BIT);"
        "INSERT INTO T VALUES (1, 'um', 1.5, '2024-05-17', 1);"
        "INSERT INTO T VALUES (2, 'dois', NULL, NULL, 0);");
    // connect only defines the connection: namesComeFromTheText checks that it stays closed until
    // a statement actually runs.
    m_connection = SqliteFolder::connect(QStringLiteral("erp"));
}

void TestQuery::cleanup() {
    m_connection.reset();
    m_folder.reset();
    zuk::teste::ReiniciarEstado();
}

void TestQuery::namesComeFromTheText_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    // Each name is listed once, in the order it first appears.
    QTest::newRow("plain") << "SELECT * FROM T WHERE ID = :ID AND NOME = :NOME"
                           << QStringList{"ID", "NOME"};
    // :Nome, :NOME and :id give two names because matching ignores case, and the list keeps the
    // first spelling, Nome.
    QTest::newRow("twice, other case")
        << "UPDATE T SET NOME = :Nome WHERE NOME = :NOME OR ID = :id" << QStringList{"Nome", "id"};
    QTest::newRow("in a literal") << "SELECT ':NOME' FROM T WHERE ID = :ID" << QStringList{"ID"};
    // A doubled quote does not end the literal, so :NOME stays inside the string.
    QTest::newRow("doubled quote in literal")
        << "SELECT 'it''s :NOME' FROM T WHERE ID = :ID" << QStringList{"ID"};
    QTest::newRow("line comment") << "SELECT * FROM T -- :NOME\nWHERE ID = :ID"
                                  << QStringList{"ID"};
    QTest::newRow("block comment")
        << "SELECT * FROM T /* :NOME */ WHERE ID=:ID" << QStringList{"ID"};
    // A double-quoted identifier is skipped like a literal, colon and all.
    QTest::newRow("quoted name") << "SELECT \"a:NOME\" FROM T WHERE ID = :ID" << QStringList{"ID"};
    QTest::newRow("no parameters") << "SELECT 1" << QStringList{};
    // A name may start with an underscore and may contain digits.
    QTest::newRow("underscore and digits")
        << "SELECT :CAMPO_1, :_x" << QStringList{"CAMPO_1", "_x"};
}

void TestQuery::namesComeFromTheText() {
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    Query q(*m_connection, sql);
    QCOMPARE(q.paramNames(), names);
    // defining the text does not touch the database
    QVERIFY(!m_connection->isOpen());
}

void TestQuery::nameWrittenTwiceIsOneValue() {
    Query q(*m_connection,
            QStringLiteral("SELECT COUNT(*) AS Total FROM T WHERE ID = :ID OR ID + 1 = :id + 1"));
    q.setValue(QStringLiteral("Id"), 2);
    q.open();
    QCOMPARE(q.field(QStringLiteral("Total")).asInteger(), 1);
    // the literal keeps its colon text
    Query lit(*m_connection, QStringLiteral("SELECT ':ID' AS X, :ID AS Y"));
    lit.setValue(QStringLiteral("ID"), QStringLiteral("v"));
    lit.open();
    QCOMPARE(lit.field(QStringLiteral("X")).asString(), QStringLiteral(":ID"));
    QCOMPARE(lit.field(QStringLiteral("Y")).asString(), QStringLiteral("v"));
}

void TestQuery::unboundParameterIsRefused() {
    Query q(*m_connection, QStringLiteral("UPDATE T SET NOME = :NOME WHERE ID = :ID"));
    q.setValue(QStringLiteral("ID"), 1);
    try {
        // exec checks that every name is bound before anything runs, and its message names the
        // missing one.
        q.exec();
        QFAIL("ran with a parameter left unbound");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("NOME")), qPrintable(e.message()));
    }
    // The refused UPDATE left row 1 as it was.
    Query check(*m_connection, QStringLiteral("SELECT NOME FROM T WHERE ID = 1"));
    check.open();
    QCOMPARE(check.value(0).toString(), QStringLiteral("um"));
    // a new text forgets the values of the old one
    q.setSql(QStringLiteral("SELECT NOME FROM T WHERE ID = :ID"));
    // ID was bound before setSql, yet open now throws.
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
}

void TestQuery::unknownNameIsRefused() {
    Query q(*m_connection, QStringLiteral("SELECT ':OUTRO' FROM T WHERE ID = :ID"));
    try {
        // The only :OUTRO is inside a literal, so it is no parameter and binding it throws.
        q.setValue(QStringLiteral("OUTRO"), 1);
        QFAIL("bound a name that the text lacks");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("OUTRO")), qPrintable(e.message()));
    }
    // The text has a single parameter, at index 0, so index 1 is refused.
    QVERIFY_THROWS_EXCEPTION(DbError, q.setValue(1, FieldKind::ftInteger, 1));
    // paramIndex ignores case and returns -1 for an unknown name instead of throwing.
    QCOMPARE(q.paramIndex(QStringLiteral("outro")), -1);
    QCOMPARE(q.paramIndex(QStringLiteral("id")), 0);
}

void TestQuery::nullWithDeclaredKind_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("kind");
    QTest::newRow("text") << "NOME" << int(FieldKind::ftString);
    QTest::newRow("number") << "VALOR" << int(FieldKind::ftFloat);
    QTest::newRow("date") << "DATA" << int(FieldKind::ftDateTime);
    QTest::newRow("bit") << "ATIVO" << int(FieldKind::ftBoolean);
    QTest::newRow("unknown") << "NOME" << int(FieldKind::ftUnknown);
}

void TestQuery::nullWithDeclaredKind() {
    QFETCH(QString, column);
    QFETCH(int, kind);
    Query q(*m_connection, QStringLiteral("UPDATE T SET %1 = :V WHERE ID = 1").arg(column));
    // setNull marks the parameter as bound with a declared kind. In the ftUnknown row the NULL is
    // still written rather than refused.
    q.setNull(QStringLiteral("V"), FieldKind(kind));
    // exec returns the count of rows changed, here the one row with ID 1.
    QCOMPARE(q.exec(), 1);
    Query r(*m_connection, QStringLiteral("SELECT %1, %1 IS NULL FROM T WHERE ID = 1").arg(column));
    r.open();
    QVERIFY(r.field(0).isNull());
    // Column 1 holds the result of IS NULL, which SQLite gives as 1.
    QCOMPARE(r.value(1).toInt(), 1);
}

void TestQuery::sameTextKeepsItsStatement() {
    const QString text = QStringLiteral("SELECT NOME FROM T WHERE ID = :ID");
    Query q(*m_connection, text);
    q.setValue(QStringLiteral("ID"), 1);
    q.open();
    QCOMPARE(q.value(0).toString(), QStringLiteral("um"));
    // setting the same text again forgets the values, as any new text does
    q.setSql(text);
    QVERIFY(!q.isOpen());
    // ID must be bound again before open runs.
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    q.setValue(QStringLiteral("ID"), 2);
    q.open();
    QCOMPARE(q.value(0).toString(), QStringLiteral("dois"));
}

void TestQuery::rebindsRowAfterRow() {
    Query insert(*m_connection, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"));
    // The index is looked up once so that the loop can bind by position. ID is index 0, being
    // first in the text.
    const int nome = insert.paramIndex(QStringLiteral("NOME"));
    for (int id = 10; id < 20; ++id) {
        // Each pass overwrites the values of the pass before, so the one Query inserts ten rows,
        // IDs 10 to 19.
        insert.setValue(0, FieldKind::ftInteger, id);
        insert.setValue(nome, FieldKind::ftString, QStringLiteral("n%1").arg(id));
        QCOMPARE(insert.exec(), 1);
    }
    Query r(*m_connection, QStringLiteral("SELECT ID, NOME FROM T WHERE ID >= 10 ORDER BY ID"));
    r.open();
    int id = 10;
    // id reaches 20 only if exactly ten rows come back in ID order before eof turns true.
    for (; !r.eof(); r.next(), ++id) {
        QCOMPARE(r.field(QStringLiteral("ID")).asInteger(), id);
        QCOMPARE(r.field(QStringLiteral("NOME")).asString(), QStringLiteral("n%1").arg(id));
    }
    QCOMPARE(id, 20);
}

void TestQuery::fieldsByNameWithoutRegardToCase() {
    Query q(*m_connection, QStringLiteral("SELECT ID, NOME AS Apelido FROM T ORDER BY ID"));
    q.open();
    QCOMPARE(q.fieldCount(), 2);
    // fieldName gives the alias as the result spells it.
    QCOMPARE(q.fieldName(1), QStringLiteral("Apelido"));
    QCOMPARE(q.fieldIndex(QStringLiteral("APELIDO")), 1);
    // Lookup uses the result's column names, so the source name NOME is not found.
    QCOMPARE(q.fieldIndex(QStringLiteral("NOME")), -1);
    const Field f = q.field(QStringLiteral("apelido"));
    QCOMPARE(f.name, QStringLiteral("Apelido"));
    QCOMPARE(f.kind, FieldKind::ftString);
    QCOMPARE(f.asString(), QStringLiteral("um"));
    try {
        // Reading a field by a name the row lacks throws, whereas fieldIndex returns -1.
        q.field(QStringLiteral("NOME"));
        QFAIL("read a column that the row does not have");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("NOME")), qPrintable(e.message()));
    }
}

void TestQuery::emptyResultReadsAsNull() {
    Query q(*m_connection, QStringLiteral("SELECT NOME FROM T WHERE ID = 99"));
    q.open();
    QVERIFY(q.isOpen());
    // A query with no rows is open and already at eof.
    QVERIFY(q.eof());
    // Reading a field with no current row gives a null Field, whose asString is an empty QString.
    QVERIFY(q.field(QStringLiteral("NOME")).isNull());
    QCOMPARE(q.field(QStringLiteral("NOME")).asString(), QString());
    q.next(); // harmless at the end
    QVERIFY(q.eof());
}

void TestQuery::closedConnectionReopensForTheNextStatement() {
    Query q(*m_connection, QStringLiteral("SELECT NOME FROM T WHERE ID = :ID"));
    q.setValue(QStringLiteral("ID"), 1);
    q.open();
    // Closing the connection under an open query makes the next fetch throw.
    m_connection->close();
    QVERIFY_THROWS_EXCEPTION(DbError, q.next());
    q.open(); // prepared again on the reopened connection, with the values it had
    QVERIFY(m_connection->isOpen());
    QCOMPARE(q.value(0).toString(), QStringLiteral("um"));
}

void TestQuery::readOnlyConnectionRunsSelectsOnly_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    QTest::newRow("select") << "SELECT NOME FROM T WHERE ID = 1" << true;
    // A leading comment and lower case still count as a SELECT.
    QTest::newRow("select after a comment") << "/* leitura */ select NOME FROM T" << true;
    QTest::newRow("insert") << "INSERT INTO T (ID, NOME) VALUES (3, 'tres')" << false;
    QTest::newRow("update") << "UPDATE T SET NOME = 'x'" << false;
    QTest::newRow("delete") << "DELETE FROM T" << false;
    QTest::newRow("create") << "CREATE TABLE U (A INTEGER)" << false;
    // A BEGIN ... END block is refused.
    QTest::newRow("trigger option block")
        << "BEGIN\nSET OPTION GRELMO.FIRE_TRIGGERS = 'OFF'\nEND" << false;
    // A statement led by WITH is refused, even with a SELECT inside it.
    QTest::newRow("with") << "WITH X AS (SELECT 1) DELETE FROM T" << false;
}

// A connection defined read-only runs a SELECT and refuses anything else before it reaches the
// database, which stays byte for byte as it was.
void TestQuery::readOnlyConnectionRunsSelectsOnly() {
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    // The shared connection is dropped so that only the read-only one below touches the file.
    m_connection.reset();
    // Reads the whole file, or gives an empty array if it cannot be opened.
    const auto bytes = [&] {
        QFile f(m_folder->path(QStringLiteral("erp.db")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ConnectionDefinition definition = SqliteFolder::definition(QStringLiteral("erp"));
    definition.readOnly = true;
    {
        Connection connection(definition);
        Query q(connection, sql);
        if (runs) {
            q.open();
            QVERIFY(!q.eof());
        } else {
            try {
                q.exec();
                QFAIL("the statement ran on a read-only connection");
            } catch (const DbError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("só de leitura")),
                         qPrintable(e.message()));
            }
        }
    }
    // Equal bytes show that nothing was written, not even by a refused statement.
    QCOMPARE(bytes(), before);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_Query.moc"
