/*
 * Checks translateForSqlite on the tokens lexSql makes of a statement, with one data-driven slot
 * per part of the SqliteText it returns: the rewritten text, the positional marks and the
 * parameter each one binds, the option block's login, name and value, the table and the column
 * each parameter meets, and whether the catalogue is read. Each _data function fills named rows,
 * and its partner fetches one row, translates it and compares a single field. Most rows pair a
 * rewrite with the same token inside a literal, quoted name or comment, where it must come out
 * unchanged.
 */
#include "apoio/EstadoProcesso.h"
#include "db/DbError.h"
#include "db/SqliteDialect.h"
#include "db/SqlLexer.h"

#include <QTest>

using namespace zuk::db;

// The server's statements as the embedded database runs them: only tokens outside literals,
// quoted names and comments change.
class TestSqliteDialect : public QObject {
    Q_OBJECT

private slots:
    // ReiniciarEstado runs both before and after every data row of every slot.
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void rewritesText_data();
    void rewritesText();
    void positionalMarksFollowTheText_data();
    void positionalMarksFollowTheText();
    void recognisesTheOptionBlock_data();
    void recognisesTheOptionBlock();
    void findsAssignedColumns_data();
    void findsAssignedColumns();
    void marksCatalogueReads_data();
    void marksCatalogueReads();
};

void TestSqliteDialect::rewritesText_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Names match without regard to case. :A, :b and :K take positions 1, 2 and 3 and are written
    // as bare ?. :a is the same name as :A, so it is written ?1 and binds the first position
    // again.
    QTest::newRow("parameters become positions")
        << "UPDATE T SET A = :A,B = :b WHERE K = :K AND A2 = :a"
        << "UPDATE T SET A = ?,B = ? WHERE K = ? AND A2 = ?1";
    // The colon in the single-quoted literal, in the quoted name and in the line comment stays as
    // text; only the :A after the newline becomes a mark.
    QTest::newRow("colon in a literal") << "SELECT ':A', \":A\" FROM T -- :A\nWHERE X = :A"
                                        << "SELECT ':A', \":A\" FROM T -- :A\nWHERE X = ?";
    // An unterminated quote makes the rest of the statement literal, so nothing after it is
    // rewritten and the text goes on exactly as written.
    QTest::newRow("unterminated literal left to the database") << "SELECT 'abc :A"
                                                               << "SELECT 'abc :A";
    // The TOP tokens are dropped but the whitespace between them stays, which leaves three spaces
    // after SELECT. The count comes back as LIMIT at the end of the statement.
    QTest::newRow("top") << "SELECT TOP 1 A FROM T ORDER BY A DESC"
                         << "SELECT   A FROM T ORDER BY A DESC LIMIT 1";
    // START AT counts from one and OFFSET from zero, so the start expression is wrapped in
    // parentheses and one is subtracted: START AT 11 becomes (11) - 1, which skips ten rows. Six
    // spaces remain from the six gaps around the five dropped tokens.
    QTest::newRow("top with start at") << "SELECT TOP 5 START AT 11 A FROM T"
                                       << "SELECT      A FROM T LIMIT 5 OFFSET (11) - 1";
    // LIMIT goes before the trailing line comment; placed after it, the comment would swallow the
    // clause.
    QTest::newRow("top before a comment") << "SELECT TOP 2 A FROM T -- fim"
                                          << "SELECT   A FROM T LIMIT 2 -- fim";
    // The LIMIT closes the subquery that holds TOP, just before its parenthesis, and the outer
    // statement keeps its own tail.
    QTest::newRow("top in a subquery")
        << "SELECT A FROM T WHERE B = (SELECT TOP 1 B FROM U ORDER BY C) AND D = 1"
        << "SELECT A FROM T WHERE B = (SELECT   B FROM U ORDER BY C LIMIT 1) AND D = 1";
    // top with no count after it is a column name here, not the clause.
    QTest::newRow("a column named top is left alone") << "SELECT top FROM T"
                                                      << "SELECT top FROM T";
    // Owner prefixes stay as written, in either case, and so does the literal.
    QTest::newRow("owners untouched") << "SELECT 'DBA.X' FROM DBA.T, dba.U"
                                      << "SELECT 'DBA.X' FROM DBA.T, dba.U";
    // Parameters are numbered by where they first stand: :N is 1, :M is 2 and :B is 3. Moving
    // LIMIT and OFFSET past :B breaks that order, so every mark carries its index: ?3 for :B, then
    // LIMIT ?1 and OFFSET (?2) - 1.
    QTest::newRow("top given by a parameter")
        << "SELECT TOP :N START AT :M A FROM T WHERE B = :B"
        << "SELECT      A FROM T WHERE B = ?3 LIMIT ?1 OFFSET (?2) - 1";
}

void TestSqliteDialect::rewritesText() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // Without a mark style, the translation writes ? and ?n as in the rows above.
    QCOMPARE(translateForSqlite(lexSql(sql)).text, expected);
}

// In positional form every mark is a bare ?. marks lists, one entry per ? in text order, the
// zero-based index of the parameter, counted by first appearance.
void TestSqliteDialect::positionalMarksFollowTheText_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("marks");
    // :a repeats :A, so the fourth mark binds parameter 0 again: {0, 1, 2, 0}.
    QTest::newRow("a name written twice has two marks")
        << "UPDATE T SET A = :A, B = :B WHERE K = :K AND A2 = :a"
        << "UPDATE T SET A = ?, B = ? WHERE K = ? AND A2 = ?" << QList<int>{0, 1, 2, 0};
    // :N is parameter 0 and :B is parameter 1, but LIMIT now stands last, so B's mark comes first:
    // {1, 0}.
    QTest::newRow("top moves its parameter to the end")
        << "SELECT TOP :N A FROM T WHERE B = :B ORDER BY A"
        << "SELECT   A FROM T WHERE B = ? ORDER BY A LIMIT ?" << QList<int>{1, 0};
    // A ? inside a literal is text, not a mark, so the list has one entry.
    QTest::newRow("marks inside literals are text")
        << "SELECT '?', ':A' FROM T WHERE X = :A"
        << "SELECT '?', ':A' FROM T WHERE X = ?" << QList<int>{0};
}

// The SQLite data source of the ODBC backend binds mark by mark: each mark knows its parameter.
void TestSqliteDialect::positionalMarksFollowTheText() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QList<int>, marks);
    const SqliteText t = translateForSqlite(lexSql(sql), ParamMarks::Positional);
    QCOMPARE(t.text, expected);
    QCOMPARE(QList<int>(t.marks.begin(), t.marks.end()), marks);
}

void TestSqliteDialect::recognisesTheOptionBlock_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("option"); // login, name, value; empty when not an option
    // Login, name and value come back upper-cased and without their quotes, whatever case or
    // quoting the statement uses.
    QTest::newRow("as the system sends it") << "BEGIN\nSET OPTION GRELMO.FIRE_TRIGGERS = 'OFF'\nEND"
                                            << QStringList{"GRELMO", "FIRE_TRIGGERS", "OFF"};
    // Carriage returns, indentation and semicolons after the SET and after END don't stop
    // recognition.
    QTest::newRow("on, with CRLF and semicolons")
        << "BEGIN\r\n  SET OPTION GRELMO.FIRE_TRIGGERS = 'ON';\r\nEND;"
        << QStringList{"GRELMO", "FIRE_TRIGGERS", "ON"};
    QTest::newRow("lower case, comment")
        << "begin /* x */ set option grelmo.fire_triggers='off' end"
        << QStringList{"GRELMO", "FIRE_TRIGGERS", "OFF"};
    // A bare SET OPTION with no BEGIN or END still counts, and a missing owner gives an empty
    // login.
    QTest::newRow("without the block, without a login")
        << "SET OPTION FIRE_TRIGGERS = 'OFF'" << QStringList{"", "FIRE_TRIGGERS", "OFF"};
    QTest::newRow("quoted login") << "BEGIN SET OPTION \"grelmo\".FIRE_TRIGGERS = 'OFF' END"
                                  << QStringList{"GRELMO", "FIRE_TRIGGERS", "OFF"};
    // BEGIN followed by something other than SET OPTION is not the block.
    QTest::newRow("begin transaction is a transaction") << "BEGIN TRANSACTION" << QStringList{};
    QTest::newRow("option inside a literal")
        << "SELECT 'BEGIN SET OPTION A.B = 1 END'" << QStringList{};
}

void TestSqliteDialect::recognisesTheOptionBlock() {
    QFETCH(QString, sql);
    QFETCH(QStringList, option);
    const SqliteText t = translateForSqlite(lexSql(sql));
    // isOption must be true exactly when the row gives a triple, and the three fields are compared
    // only then.
    QCOMPARE(t.isOption, !option.isEmpty());
    if (t.isOption)
        QCOMPARE((QStringList{t.optionLogin, t.optionName, t.optionValue}), option);
}

// paramColumns has one entry per parameter in text order. Each entry is the column the parameter
// is assigned to or compared with, or an empty string when it sits inside an expression or against
// a column of no table in the statement. table is the statement's table without its owner.
void TestSqliteDialect::findsAssignedColumns_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // In an INSERT, a value matches the column at the same place in the list, so :X belongs to B.
    QTest::newRow("insert") << "INSERT INTO DBA.T (A,B,C) VALUES (:A,:X,:C)"
                            << "T" << QStringList{"A", "B", "C"};
    QTest::newRow("insert with an expression")
        << "INSERT INTO T (A, B, C) VALUES (:A, UPPER(:B), :C)"
        << "T" << QStringList{"A", "", "C"};
    QTest::newRow("update") << "UPDATE DBA.T SET A = :A,B = :B WHERE K1 = :K1 AND K2 = :K2"
                            << "T" << QStringList{"A", "B", "K1", "K2"};
    // The alias X resolves to T. A parameter on the left of >= still finds J. Y names no table of
    // the statement, so :Z gets an empty string.
    QTest::newRow("select with alias")
        << "SELECT COUNT(*) AS Total FROM DBA.T AS X WHERE X.K = :K AND :J >= J AND Y.Z = :Z"
        << "T" << QStringList{"K", "J", ""};
    // The quoted name comes back without its quotes and with its case kept.
    QTest::newRow("quoted column") << "UPDATE T SET \"Nome\" = :N"
                                   << "T" << QStringList{"Nome"};
    // A catalogue table yields no table and no column.
    QTest::newRow("catalogue") << "SELECT * FROM SYS.SYSTABLE WHERE table_name = :Tabela"
                               << "" << QStringList{""};
    QTest::newRow("delete") << "DELETE FROM DBA.T WHERE K <> :K"
                            << "T" << QStringList{"K"};
    // In an IN list, only a bare parameter takes the column; one under a function or in its own
    // parentheses gets an empty string.
    QTest::newRow("in list") << "SELECT K FROM DBA.T WHERE T.K IN (:A, :B, UPPER(:C), (:D))"
                             << "T" << QStringList{"K", "K", "", ""};
}

void TestSqliteDialect::findsAssignedColumns() {
    QFETCH(QString, sql);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    const SqliteText t = translateForSqlite(lexSql(sql));
    QCOMPARE(t.table, table);
    QCOMPARE(t.paramColumns, columns);
}

void TestSqliteDialect::marksCatalogueReads_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("reads");
    // readsCatalogue follows a SYS owner written as a token, in any case. The same text inside a
    // literal, or a column named SYS, does not set it.
    QTest::newRow("catalogue") << "SELECT 1 FROM SYS.SYSTABLE WHERE table_name = 'X'" << true;
    QTest::newRow("lower case") << "select 1 from sys.syscolumn" << true;
    QTest::newRow("in a literal") << "SELECT 'SYS.SYSTABLE' FROM T" << false;
    QTest::newRow("column named sys") << "SELECT SYS FROM T" << false;
}

void TestSqliteDialect::marksCatalogueReads() {
    QFETCH(QString, sql);
    QFETCH(bool, reads);
    QCOMPARE(translateForSqlite(lexSql(sql)).readsCatalogue, reads);
}

QTEST_GUILESS_MAIN(TestSqliteDialect)
#include "tst_SqliteDialect.moc"
