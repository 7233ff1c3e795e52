/*
 * Exercises the SQLite backend through Connection and Query as a Qt Test data-driven suite. Each
 * _data function fills a table of rows, and the paired slot fetches one row, builds a throwaway
 * SqliteFolder whose database files come from SQL scripts, connects by name and checks either the
 * results or the DbError thrown. Rows that carry a backend column first call UseBackend, which
 * sets environment variables, so the same checks run once per entry of kBackends; cleanup then
 * puts ZUK_DRIVER back to SQLITE. Several tests go past the Connection with the plain sqlite3 API
 * to build a file, hold a second writer's lock or read the journal mode stored in the file.
 */
#include "apoio/EstadoProcesso.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqliteBackend.h"
#include "SqliteFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace zuk::db;
using namespace zuk::teste;

namespace {

// The backends that open a SQLite file: the embedded one, and ODBC on a SQLite data source
// (unixODBC's SQLite driver), which must fail as the embedded one does.
const char* const kBackends[] = {"SQLITE", "ODBC"};

// Both variables are written on every call, whatever the backend, and cleanup undoes them, so a
// row never inherits the driver of the row before it.
void UseBackend(const QByteArray& backend) {
    qputenv("ZUK_DRIVER", backend);
    qputenv("ZUK_ODBC_DRIVER", "SQLite3");
}

// Gives the class name that DbError::className() must report for a native failure on the given
// backend; anything other than ODBC maps to the SQLite name.
QString ErrorClass(const QByteArray& backend) {
    return backend == "ODBC" ? QStringLiteral("EODBCNativeException")
                             : QStringLiteral("ESQLiteNativeException");
}

} // namespace

// The embedded database as the rest of the system sees it: opening by name, the DBA owner, the
// SYS catalogue, HASH, TOP, the trigger option block and its failures. How opening, statements
// and a moved file fail is the same on a SQLite data source of the ODBC backend.
class TestSqliteBackend : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup run around every row of every data-driven test, so each row starts from the
    // state ReiniciarEstado leaves.
    void init() { zuk::teste::ReiniciarEstado(); }
    // Restores ZUK_DRIVER to SQLITE and drops ZUK_ODBC_DRIVER after each row, so a failed ODBC row
    // cannot leave later tests running on ODBC.
    void cleanup() {
        qputenv("ZUK_DRIVER", "SQLITE");
        qunsetenv("ZUK_ODBC_DRIVER");
        zuk::teste::ReiniciarEstado();
    }
    // QTest pairs each name_data slot with the slot of the same name without the suffix, and runs
    // the second once per row the first adds.
    void opensByNameWithoutRegardToCase_data();
    void opensByNameWithoutRegardToCase();
    void refusesToOpen_data();
    void refusesToOpen();
    void tellsWhenTwoNamesOpenOneFile_data();
    void tellsWhenTwoNamesOpenOneFile();
    void reopensAfterAFailedOpening();
    void ownerNamesReachTheSameTable_data();
    void ownerNamesReachTheSameTable();
    void catalogueShowsCompositeKeys();
    void catalogueFollowsTheLiveSchema();
    void hashGivesMd5Digests_data();
    void hashGivesMd5Digests();
    void hashRefusesOtherAlgorithms();
    void topLimitsRows_data();
    void topLimitsRows();
    void triggerOptionSurvivesReconnection();
    void bareBeginIsRefused_data();
    void bareBeginIsRefused();
    void onlyOneStatementRuns();
    void failuresCarrySqliteMessage();
    void usesWriteAheadLog();
    void readOnlyConnectionKeepsTheJournal_data();
    void readOnlyConnectionKeepsTheJournal();
    void failuresTellTheirScope_data();
    void failuresTellTheirScope();
    void movedFileRefusesWrites_data();
    void movedFileRefusesWrites();
};

// Each row pairs a file name as written on disk with the name given to connect, covering a
// different case, the .db suffix written in the name, and a file with no suffix at all.
void TestSqliteBackend::opensByNameWithoutRegardToCase_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("exact with suffix") << "origem.db"
                                       << "origem";
    QTest::newRow("name in other case") << "Origem.db"
                                        << "ORIGEM";
    QTest::newRow("suffix written") << "destino.db"
                                    << "DESTINO.DB";
    QTest::newRow("file without suffix") << "BANCO"
                                         << "banco";
}

void TestSqliteBackend::opensByNameWithoutRegardToCase() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    SqliteFolder folder;
    // The single row of value 7 lets the read below prove the connection found this file and did
    // not open a new, empty one.
    folder.create(file, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (7);");
    auto connection = SqliteFolder::connect(name);
    connection->open();
    QVERIFY(connection->isOpen());
    Query q(*connection, QStringLiteral("SELECT A FROM T"));
    q.open();
    // The field is asked for as lowercase a while the column is A, so the lookup by field name
    // ignores case too.
    QCOMPARE(q.field(QStringLiteral("a")).asInteger(), 7);
}

// Five refusals per backend: no name, no file under the name, a name with a path part, a file of
// junk bytes and a zero-length file; each row carries a fragment the error message must contain.
void TestSqliteBackend::refusesToOpen_data() {
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    for (const char* b : kBackends) {
        QTest::addRow("%s: empty name", b) << QByteArray(b) << ""
                                           << "Nenhum nome de banco de dados";
        QTest::addRow("%s: missing file", b) << QByteArray(b) << "nenhum"
                                             << "\"nenhum\" não foi encontrado";
        QTest::addRow("%s: a path, not a name", b) << QByteArray(b) << "../origem"
                                                   << "um nome, não um caminho";
        QTest::addRow("%s: not a database", b) << QByteArray(b) << "lixo"
                                               << "file is not a database";
        QTest::addRow("%s: an empty file", b) << QByteArray(b) << "vazio"
                                              << "está vazio: não é um banco de dados";
    }
}

void TestSqliteBackend::refusesToOpen() {
    QFETCH(QByteArray, backend);
    QFETCH(QString, name);
    QFETCH(QString, message);
    UseBackend(backend);
    SqliteFolder folder;
    folder.create(QStringLiteral("origem.db"), "CREATE TABLE T (A INTEGER);");
    // lixo.db gets 4096 bytes of 'x' and no SQLite header, and vazio.db stays at zero bytes; both
    // sit beside origem.db, so every row sees the same three files.
    QFile junk(folder.path(QStringLiteral("lixo.db")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    QFile empty(folder.path(QStringLiteral("vazio.db")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // a day in the past, so that any write shows in the times
    const QDateTime before = QDateTime::currentDateTimeUtc().addDays(-1);
    const QDir dir(folder.path(QString()));
    QMap<QString, QByteArray> contents;
    // Records each file's bytes along with the backdated time; the file has to be open for
    // setFileTime to apply.
    for (const QString& file : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(before, QFileDevice::FileModificationTime));
        contents.insert(file, f.readAll());
    }
    // connect only builds the connection; the failure is expected from open, and QFAIL fails the
    // row if open returns normally.
    auto connection = SqliteFolder::connect(name);
    try {
        connection->open();
        QFAIL("the connection opened");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // A failed open must leave the connection closed, not half open.
    QVERIFY(!connection->isOpen());
    // nothing was created or changed by the attempt
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("lixo.db"), QStringLiteral("origem.db"),
                          QStringLiteral("vazio.db")}));
    // The exact file list checked just before rules out side files, or a new database named after
    // the missing one; here both the bytes and the backdated time must match, since a write of
    // even unchanged bytes would move the time.
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        QFile f(dir.filePath(it.key()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), it.value());
        QCOMPARE(f.fileTime(QFileDevice::FileModificationTime), before);
    }
}

// Each row names a second database and says whether it resolves to the same file as ORIGEM. Case,
// suffix and both kinds of link count as the same file; a byte-for-byte copy does not, and a name
// with no file is just different, with no exception.
void TestSqliteBackend::tellsWhenTwoNamesOpenOneFile_data() {
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same name") << "ORIGEM" << true;
    QTest::newRow("in other case") << "origem" << true;
    QTest::newRow("with the suffix") << "origem.DB" << true;
    QTest::newRow("a symbolic link") << "simbolico" << true;
    QTest::newRow("a hard link") << "fisico" << true;
    QTest::newRow("a copy") << "copia" << false;
    QTest::newRow("another database") << "destino" << false;
    QTest::newRow("no such database") << "nenhum" << false;
}

void TestSqliteBackend::tellsWhenTwoNamesOpenOneFile() {
    QFETCH(QString, other);
    QFETCH(bool, same);
    SqliteFolder folder;
    // Files are created in upper case while the rows use other spellings, so the case-blind lookup
    // is part of every comparison.
    folder.create(QStringLiteral("ORIGEM.db"), "CREATE TABLE T (A INTEGER);");
    folder.create(QStringLiteral("DESTINO.db"), "CREATE TABLE T (A INTEGER);");
    const QString origin = folder.path(QStringLiteral("ORIGEM.db"));
    QVERIFY(QFile::copy(origin, folder.path(QStringLiteral("COPIA.db"))));
#ifdef Q_OS_UNIX
    // Both links are made under upper-case names next to ORIGEM.db; ::link returns 0 on success.
    QVERIFY(QFile::link(origin, folder.path(QStringLiteral("SIMBOLICO.db"))));
    QCOMPARE(::link(QFile::encodeName(origin).constData(),
                    QFile::encodeName(folder.path(QStringLiteral("FISICO.db"))).constData()),
             0);
#else
    // Without POSIX links only the two link rows are skipped; the other rows still run.
    if (other == QLatin1String("fisico") || other == QLatin1String("simbolico"))
        QSKIP("links are made with POSIX calls");
#endif
    const auto a = SqliteFolder::connect(QStringLiteral("ORIGEM"));
    const auto b = SqliteFolder::connect(other);
    // The check is made both ways because the relation must be symmetric; the copy row shows the
    // answer goes by the file's identity, not by its contents.
    QCOMPARE(a->sameDatabaseAs(*b), same);
    QCOMPARE(b->sameDatabaseAs(*a), same);
    // opening neither
    QVERIFY(!a->isOpen());
    QVERIFY(!b->isOpen());
    // and it holds for open connections too
    if (same) {
        // Only rows that name the same file open both connections, since the row naming no
        // database could not be opened at all.
        a->open();
        b->open();
        QVERIFY(a->sameDatabaseAs(*b));
    }
}

void TestSqliteBackend::reopensAfterAFailedOpening() {
    SqliteFolder folder;
    // No file named tarde exists yet, so the first open of the query fails.
    auto connection = SqliteFolder::connect(QStringLiteral("tarde"));
    Query q(*connection, QStringLiteral("SELECT COUNT(*) AS Total FROM T"));
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    // the file appears later: the next statement opens the connection by itself
    folder.create(QStringLiteral("tarde.db"),
                  "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);");
    // No explicit connection->open is made and the same Query object is reused, so the failed
    // attempt must leave both the connection and the query reusable.
    q.open();
    QCOMPARE(q.field(QStringLiteral("Total")).asInteger(), 1);
    QVERIFY(connection->isOpen());
}

// Each statement spells the table with DBA., dba. or no owner. The literal row shows that 'DBA.X'
// inside quotes comes back as written, and the qualified-column row shows that an owner prefix in
// a column reference resolves as well.
void TestSqliteBackend::ownerNamesReachTheSameTable_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("DBA.") << "SELECT NOME FROM DBA.TBGERSENHA"
                          << "ANA";
    QTest::newRow("dba.") << "SELECT NOME FROM dba.TBGERSENHA"
                          << "ANA";
    QTest::newRow("no owner") << "SELECT NOME FROM TBGERSENHA"
                              << "ANA";
    QTest::newRow("literal untouched") << "SELECT 'DBA.X' AS NOME FROM DBA.TBGERSENHA"
                                       << "DBA.X";
    QTest::newRow("qualified column") << "SELECT DBA.TBGERSENHA.NOME FROM DBA.TBGERSENHA"
                                      << "ANA";
}

void TestSqliteBackend::ownerNamesReachTheSameTable() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    SqliteFolder folder;
    folder.create(
        QStringLiteral("erp.db"),
        "CREATE TABLE TBGERSENHA (NOME VARCHAR(20)); INSERT INTO TBGERSENHA VALUES ('ANA');");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    Query q(*connection, sql);
    q.open();
    // eof is checked first, so a statement that returned nothing fails here and not inside
    // value(0).
    QVERIFY(!q.eof());
    QCOMPARE(q.value(0).toString(), expected);
    // and a row written through one spelling is read through the other
    Query w(*connection, QStringLiteral("INSERT INTO dba.TBGERSENHA (NOME) VALUES ('BIA')"));
    // exec returns the number of rows affected, 1 for this insert; with ANA from the script the
    // count through the upper-case owner must then read 2.
    QCOMPARE(w.exec(), 1);
    Query c(*connection, QStringLiteral("SELECT COUNT(*) AS Total FROM DBA.TBGERSENHA"));
    c.open();
    QCOMPARE(c.field(QStringLiteral("Total")).asInteger(), 2);
}

namespace {
// The catalogue statement of column discovery, as the engine sends it.
const char* const kDiscovery =
    "SELECT pkey, COL.column_name FROM SYS.SYSCOLUMN AS COL JOIN SYS.SYSTABLE AS TAB ON "
    "TAB.table_id = COL.table_id WHERE TAB.table_name = :Tabela ORDER BY COL.column_id";

// Runs kDiscovery for one table and returns one column:pkey entry per row, in column order; for
// the composite key below this gives FORNECEDOR:Y, DESCRICAO:N, PRODUTO:Y, PRECO:N, and an unknown
// table gives an empty list.
QStringList discover(Connection& connection, const QString& table) {
    Query q(connection, QString::fromLatin1(kDiscovery));
    // The parameter is named here without the colon that the statement text uses.
    q.setValue(QStringLiteral("Tabela"), FieldKind::ftString, table);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.field(QStringLiteral("column_name")).asString() + QLatin1Char(':') +
                   q.field(QStringLiteral("pkey")).asString();
    return out;
}
} // namespace

void TestSqliteBackend::catalogueShowsCompositeKeys() {
    SqliteFolder folder;
    // The key lists PRODUTO before FORNECEDOR, yet discovery returns columns in declaration order,
    // each marked Y when it is part of the key, whatever its position in the key.
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE TBESTFOR_PROD (FORNECEDOR INTEGER NOT NULL, DESCRICAO VARCHAR(40),"
                  " PRODUTO VARCHAR(20) NOT NULL, PRECO NUMERIC(15,2) DEFAULT 0,"
                  " PRIMARY KEY (PRODUTO, FORNECEDOR));");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    QCOMPARE(discover(*connection, QStringLiteral("TBESTFOR_PROD")),
             (QStringList{"FORNECEDOR:Y", "DESCRICAO:N", "PRODUTO:Y", "PRECO:N"}));
    // A table that does not exist yields no rows, not an error.
    QCOMPARE(discover(*connection, QStringLiteral("NENHUMA")), QStringList());
    // the server's catalogue compares names without regard to case
    QCOMPARE(discover(*connection, QStringLiteral("tbestfor_prod")).size(), 4);

    // Reads the other catalogue columns for PRECO: the declared type text with precision and
    // scale, Y for nulls since the column lacks NOT NULL, width 15, scale 2, and the default as
    // the text 0; default is quoted because it is a keyword.
    Query q(*connection,
            QStringLiteral("SELECT c.domain, c.nulls, c.width, c.scale, c.\"default\" FROM "
                           "SYS.SYSCOLUMN c JOIN SYS.SYSTABLE t ON t.table_id = c.table_id "
                           "WHERE t.table_name = 'TBESTFOR_PROD' AND c.column_name = 'PRECO'"));
    q.open();
    QCOMPARE(q.value(0).toString(), QStringLiteral("NUMERIC(15,2)"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Y"));
    QCOMPARE(q.value(2).toInt(), 15);
    QCOMPARE(q.value(3).toInt(), 2);
    QCOMPARE(q.value(4).toString(), QStringLiteral("0"));
}

void TestSqliteBackend::catalogueFollowsTheLiveSchema() {
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"), "CREATE TABLE A (X INTEGER PRIMARY KEY);");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    // A lookup by name in SYS.SYSTABLE: it must give no row before the CREATE below and one row
    // after it.
    const QString test =
        QStringLiteral("SELECT 1 FROM SYS.SYSTABLE WHERE table_name = 'TBZUKPARAMETROS'");
    Query exists(*connection, test);
    exists.open();
    QVERIFY(exists.eof());
    // The mixed-case column names must come back exactly as declared, and the extra blanks in the
    // statement text must not affect the result.
    Query create(
        *connection,
        QStringLiteral("CREATE TABLE TBZUKPARAMETROS (    Usuario VARCHAR(50) NOT NULL,"
                       "     Clientes_Replicar BIT DEFAULT 0,     ComboBoxID INT DEFAULT 9,"
                       "     PRIMARY KEY (Usuario) )"));
    create.exec();
    // The same Query is opened again and must see the table that exec just created on the same
    // connection.
    exists.open();
    QVERIFY(!exists.eof());
    QCOMPARE(discover(*connection, QStringLiteral("TBZUKPARAMETROS")),
             (QStringList{"Usuario:Y", "Clientes_Replicar:N", "ComboBoxID:N"}));

    // a change made by another connection is seen too
    exists.close();
    // create runs an ALTER-only script against the existing erp.db; the connection made earlier
    // must then list the new column Y after X.
    folder.create(QStringLiteral("erp.db"), "ALTER TABLE A ADD COLUMN Y VARCHAR(5);");
    QCOMPARE(discover(*connection, QStringLiteral("A")), (QStringList{"X:Y", "Y:N"}));
}

// Each row hashes a text, with the algorithm name spelled in varying case, and gives the expected
// lowercase hex digest; the last row computes its digest with QCryptographicHash instead of
// writing it out.
void TestSqliteBackend::hashGivesMd5Digests_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<QString>("digest");
    // RFC 1321, appendix A.5
    QTest::newRow("empty") << ""
                           << "md5"
                           << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("a") << "a"
                       << "md5"
                       << "0cc175b9c0f1b6a831c399e269772661";
    QTest::newRow("abc") << "abc"
                         << "MD5"
                         << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << "message digest"
                                    << "md5"
                                    << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                              << "Md5"
                              << "c3fcd3d76192e4007dfb496cca67e13b";
    QTest::newRow("alphanumeric")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        << "md5"
        << "d174ab98d277d9f5a5611c2c9f419d9f";
    QTest::newRow("digits") << "123456789012345678901234567890123456789012345678901234567890123"
                               "45678901234567890"
                            << "md5"
                            << "57edf4a22be3c955ac49da2e2107b67a";
    QTest::newRow("manager password")
        << "hv3r@KK"
        << "md5"
        << QString::fromLatin1(
               QCryptographicHash::hash("hv3r@KK", QCryptographicHash::Md5).toHex());
}

void TestSqliteBackend::hashGivesMd5Digests() {
    QFETCH(QString, text);
    QFETCH(QString, algorithm);
    QFETCH(QString, digest);
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"), "CREATE TABLE S (SENHA VARCHAR(50));");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    // The algorithm name is spliced into the SQL as a literal, while the text is bound as :P, so
    // the empty text and the long texts both travel as parameters; the digest is stored in SENHA
    // and read back.
    Query w(*connection, QStringLiteral("INSERT INTO S (SENHA) VALUES (HASH(:P, '") + algorithm +
                             QStringLiteral("'))"));
    w.setValue(QStringLiteral("P"), text);
    QCOMPARE(w.exec(), 1);
    Query r(*connection, QStringLiteral("SELECT SENHA FROM S"));
    r.open();
    QCOMPARE(r.field(QStringLiteral("SENHA")).asString(), digest);
}

void TestSqliteBackend::hashRefusesOtherAlgorithms() {
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"), "CREATE TABLE S (SENHA VARCHAR(50));");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    // Only MD5 is accepted; any other name fails when the query opens, with a message that names
    // the algorithm.
    Query q(*connection, QStringLiteral("SELECT HASH('abc', 'sha1') AS H"));
    try {
        q.open();
        QFAIL("sha1 was accepted");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("'sha1' não suportado")),
                 qPrintable(e.message()));
    }
}

// Rows cover TOP in upper and lower case, after DISTINCT, with START AT, inside a subquery, before
// a trailing comment and semicolon, and inside a string literal where it must stay plain text.
void TestSqliteBackend::topLimitsRows_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("newest version")
        << "SELECT TOP 1 VERSAO_APLICATIVO FROM dba.TBGERSCRIPT WHERE TIPO_SCRIPT = 1 ORDER BY "
           "DATA_EXECUCAO DESC"
        << QStringList{"3.0"};
    QTest::newRow("lower case, two rows")
        << "select top 2 VERSAO_APLICATIVO from TBGERSCRIPT order by DATA_EXECUCAO"
        << QStringList{"9.0", "1.0"};
    QTest::newRow("distinct") << "SELECT DISTINCT TOP 2 TIPO_SCRIPT FROM TBGERSCRIPT ORDER BY 1"
                              << QStringList{"1", "2"};
    // START AT 2 with TOP 2 starts at the second row of the ordered set: from 9.0, 1.0, 2.0, 3.0
    // it returns 1.0 and 2.0.
    QTest::newRow("start at") << "SELECT TOP 2 START AT 2 VERSAO_APLICATIVO FROM TBGERSCRIPT "
                                 "ORDER BY DATA_EXECUCAO"
                              << QStringList{"1.0", "2.0"};
    QTest::newRow("in a subquery")
        << "SELECT VERSAO_APLICATIVO FROM TBGERSCRIPT WHERE DATA_EXECUCAO = (SELECT TOP 1 "
           "DATA_EXECUCAO FROM TBGERSCRIPT ORDER BY DATA_EXECUCAO DESC)"
        << QStringList{"3.0"};
    // The line comment runs to the line break, and the semicolon after it must still end one
    // single statement.
    QTest::newRow("trailing comment and semicolon")
        << "SELECT TOP 1 VERSAO_APLICATIVO FROM TBGERSCRIPT ORDER BY DATA_EXECUCAO -- first\n;"
        << QStringList{"9.0"};
    // TOP inside quotes is returned as text, and the one-row limit here comes from LIMIT.
    QTest::newRow("TOP inside a literal")
        << "SELECT 'SELECT TOP 1' FROM TBGERSCRIPT LIMIT 1" << QStringList{"SELECT TOP 1"};
}

void TestSqliteBackend::topLimitsRows() {
    QFETCH(QString, sql);
    QFETCH(QStringList, rows);
    SqliteFolder folder;
    // Three rows of type 1 fall in 2024 and one of type 2 in 2023, so ascending date order is 9.0,
    // 1.0, 2.0, 3.0 and the newest is 3.0.
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE TBGERSCRIPT (TIPO_SCRIPT INTEGER, VERSAO_APLICATIVO VARCHAR(20),"
                  " DATA_EXECUCAO TIMESTAMP);"
                  "INSERT INTO TBGERSCRIPT VALUES (1, '1.0', '2024-01-01 10:00:00');"
                  "INSERT INTO TBGERSCRIPT VALUES (1, '2.0', '2024-02-01 10:00:00');"
                  "INSERT INTO TBGERSCRIPT VALUES (1, '3.0', '2024-03-01 10:00:00');"
                  "INSERT INTO TBGERSCRIPT VALUES (2, '9.0', '2023-03-01 10:00:00');");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    Query q(*connection, sql);
    q.open();
    QStringList got;
    // field(0) reads by position, so the column name each row selects does not matter.
    for (; !q.eof(); q.next())
        got << q.field(0).asString();
    QCOMPARE(got, rows);
}

// Sets the option on one connection, checks on a second connection that it held, then sets it back
// and checks that exactly one stored row remains.
void TestSqliteBackend::triggerOptionSurvivesReconnection() {
    SqliteFolder folder;
    // a trigger of the kind the demo ERP has: it fires only while the option is not OFF
    folder.create(QStringLiteral("destino.db"),
                  "CREATE TABLE P (ID INTEGER PRIMARY KEY, NOME VARCHAR(20));"
                  "CREATE TABLE LOG (ID INTEGER);"
                  "CREATE TABLE ZUK_OPCOES_LOGIN (LOGIN VARCHAR(128) NOT NULL, OPCAO VARCHAR(128)"
                  " NOT NULL, VALOR VARCHAR(128), PRIMARY KEY (LOGIN, OPCAO));"
                  "CREATE TRIGGER P_LOG AFTER INSERT ON P WHEN COALESCE((SELECT VALOR FROM"
                  " ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' AND OPCAO = 'FIRE_TRIGGERS'), 'ON')"
                  " <> 'OFF' BEGIN INSERT INTO LOG VALUES (NEW.ID); END;");
    // Builds the three-line BEGIN, SET OPTION, END block with the given value quoted.
    const auto option = [](const char* value) {
        return QStringLiteral("BEGIN\nSET OPTION GRELMO.FIRE_TRIGGERS = '%1'\nEND")
            .arg(QLatin1String(value));
    };
    // Counts the rows the trigger wrote into LOG.
    const auto logged = [](Connection& c) {
        Query q(c, QStringLiteral("SELECT COUNT(*) FROM LOG"));
        q.open();
        return q.value(0).toInt();
    };
    {
        auto connection = SqliteFolder::connect(QStringLiteral("destino"));
        Query off(*connection, option("OFF"));
        // With the option OFF, the trigger's WHEN clause reads OFF from ZUK_OPCOES_LOGIN, so
        // insert 1 leaves LOG empty.
        off.exec();
        Query insert(*connection, QStringLiteral("INSERT INTO P (ID, NOME) VALUES (1, 'A')"));
        QCOMPARE(insert.exec(), 1);
        QCOMPARE(logged(*connection), 0);
    }
    {
        // a new connection finds the option still OFF
        auto connection = SqliteFolder::connect(QStringLiteral("destino"));
        // Insert 2 runs under the option the first connection left at OFF, so LOG stays at 0.
        Query insert(*connection, QStringLiteral("INSERT INTO P (ID, NOME) VALUES (2, 'B')"));
        insert.exec();
        QCOMPARE(logged(*connection), 0);
        // blanks, case and line breaks as they may come
        Query on(*connection, QStringLiteral("  begin\r\n  set option grelmo.fire_triggers="
                                             "'on';\r\n end;  "));
        // Leading blanks, lower case, CR LF breaks, an inner semicolon and a trailing END; with
        // blanks are all accepted, and the value 'on' is read back later as ON.
        on.exec();
        Query third(*connection, QStringLiteral("INSERT INTO P (ID, NOME) VALUES (3, 'C')"));
        third.exec();
        // Only insert 3 ran with the option ON, so LOG holds one row.
        QCOMPARE(logged(*connection), 1);
        Query stored(*connection,
                     QStringLiteral("SELECT LOGIN, OPCAO, VALOR FROM ZUK_OPCOES_LOGIN"));
        stored.open();
        QCOMPARE(stored.value(0).toString(), QStringLiteral("GRELMO"));
        QCOMPARE(stored.value(1).toString(), QStringLiteral("FIRE_TRIGGERS"));
        QCOMPARE(stored.value(2).toString(), QStringLiteral("ON"));
        // A single row after both settings shows that the second setting replaced the first under
        // the LOGIN, OPCAO key.
        stored.next();
        QVERIFY(stored.eof());
    }
}

// Anything other than a complete SET OPTION block is refused: BEGIN alone, a block holding another
// statement, and a SET OPTION block with no END.
void TestSqliteBackend::bareBeginIsRefused_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("bare") << "BEGIN";
    QTest::newRow("other block") << "BEGIN\nDELETE FROM T\nEND";
    QTest::newRow("option without END") << "BEGIN SET OPTION GRELMO.FIRE_TRIGGERS = 'OFF'";
}

void TestSqliteBackend::bareBeginIsRefused() {
    QFETCH(QString, sql);
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    Query q(*connection, sql);
    QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
    // no transaction was left open: a second connection sees every later write at once
    Query w(*connection, QStringLiteral("INSERT INTO T VALUES (2)"));
    w.exec();
    auto other = SqliteFolder::connect(QStringLiteral("erp"));
    Query c(*other, QStringLiteral("SELECT COUNT(*) FROM T"));
    c.open();
    // 2 is the script's row plus the insert made after the refusal.
    QCOMPARE(c.value(0).toInt(), 2);
}

void TestSqliteBackend::onlyOneStatementRuns() {
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    // Two statements in one text are refused as a whole.
    Query q(*connection, QStringLiteral("SELECT A FROM T; DELETE FROM T"));
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    // A trailing semicolon, blanks and a line comment after a single statement are still accepted.
    Query c(*connection, QStringLiteral("SELECT COUNT(*) FROM T;  -- one row\n"));
    c.open();
    // Still 1 row, so the DELETE in the refused text never ran.
    QCOMPARE(c.value(0).toInt(), 1);
}

void TestSqliteBackend::failuresCarrySqliteMessage() {
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE T (A INTEGER PRIMARY KEY); INSERT INTO T VALUES (1);");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    Query missing(*connection, QStringLiteral("SELECT * FROM DBA.NADA"));
    try {
        missing.open();
        QFAIL("a missing table was read");
    } catch (const DbError& e) {
        // The message is SQLite's own text, with the table written as in the statement; this test
        // does not call UseBackend, so the SQLite class name is expected.
        QCOMPARE(e.message(), QStringLiteral("no such table: DBA.NADA"));
        QCOMPARE(e.className(), QStringLiteral("ESQLiteNativeException"));
    }
    Query twice(*connection, QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    try {
        twice.exec();
        QFAIL("a duplicate key was written");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("UNIQUE constraint failed")),
                 qPrintable(e.message()));
    }
    // the statement is usable again after its failure
    Query other(*connection, QStringLiteral("INSERT INTO T (A) VALUES (2)"));
    QCOMPARE(other.exec(), 1);
}

void TestSqliteBackend::usesWriteAheadLog() {
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"), "CREATE TABLE T (A INTEGER);");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    Query q(*connection, QStringLiteral("PRAGMA DBA.journal_mode"));
    q.open();
    QCOMPARE(q.value(0).toString().toLower(), QStringLiteral("wal"));
    Query s(*connection, QStringLiteral("PRAGMA DBA.synchronous"));
    s.open();
    QCOMPARE(s.value(0).toInt(), 1); // NORMAL
}

// Each row gives the journal mode the file is made with, whether the connection is read-only, and
// the mode expected afterwards: read-only keeps DELETE or WAL as found, while read-write turns
// DELETE into WAL.
void TestSqliteBackend::readOnlyConnectionKeepsTheJournal_data() {
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("after");
    QTest::newRow("rollback journal, read-only") << QByteArray("DELETE") << true << "delete";
    QTest::newRow("write-ahead log, read-only") << QByteArray("WAL") << true << "wal";
    QTest::newRow("rollback journal, read-write") << QByteArray("DELETE") << false << "wal";
}

// Opening switches a file to the write-ahead log, which writes its header: a read-only
// connection leaves the journal, and every byte, as it finds them.
void TestSqliteBackend::readOnlyConnectionKeepsTheJournal() {
    QFETCH(QByteArray, journal);
    QFETCH(bool, readOnly);
    QFETCH(QString, after);
    SqliteFolder folder;
    const QString file = folder.path(QStringLiteral("erp.db"));
    {
        sqlite3* db = nullptr;
        // Builds the file with the plain sqlite3 API, setting the journal mode in the same script
        // that makes the table and its row of 7.
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray script = "PRAGMA journal_mode=" + journal +
                                  "; CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (7);";
        QCOMPARE(sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Reads the whole file, or gives an empty array if it cannot be opened.
    const auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // readOnly is set on the definition before the Connection is constructed from it.
    ConnectionDefinition definition = SqliteFolder::definition(QStringLiteral("erp"));
    definition.readOnly = readOnly;
    {
        Connection connection(definition);
        Query q(connection, QStringLiteral("SELECT A FROM T"));
        q.open();
        QCOMPARE(q.value(0).toInt(), 7);
        Query mode(connection, QStringLiteral("PRAGMA DBA.journal_mode"));
        if (!readOnly) {
            mode.open();
            QCOMPARE(mode.value(0).toString().toLower(), after);
        }
    }
    // A separate handle, opened after the Connection was destroyed at the end of its scope, reads
    // the journal mode the file now records.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const QString mode =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    QCOMPARE(mode.toLower(), after);
    // For read-only rows every byte must also be unchanged; read-write rows check only the mode.
    if (readOnly)
        QCOMPARE(bytes(), before);
}

namespace {

// Says how failuresTellTheirScope prepares the database before running its statement: nothing, a
// second handle holding the write lock, or query_only set on the connection.
enum class Condition { None, LockedByOther, QueryOnly };
// Says how movedFileRefusesWrites changes the file under an open connection.
enum class FileChange { Deleted, Replaced, Renamed, Touched };

// Requires that the connection's backend be a SqliteBackend; its one caller uses it only on SQLITE
// rows.
sqlite3* handleOf(Connection& connection) {
    return static_cast<SqliteBackend&>(connection.backend()).handle();
}

} // namespace

// Registers both enums so they can serve as QTest data columns.
Q_DECLARE_METATYPE(Condition)
Q_DECLARE_METATYPE(FileChange)

void TestSqliteBackend::failuresTellTheirScope_data() {
    // For each backend: four failures caused by the statement's own values, expected with
    // connectionFailure false, and two conditions of the database, expected with it true.
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("connectionFailure");
    QTest::addColumn<QString>("message");
    for (const char* b : kBackends) {
        const QByteArray backend(b);
        QTest::addRow("%s: duplicate key", b)
            << backend << Condition::None << "INSERT INTO T (A, B) VALUES (1, 'x')" << false
            << "UNIQUE constraint failed: T.A";
        QTest::addRow("%s: NULL in a NOT NULL column", b)
            << backend << Condition::None << "INSERT INTO T (A, B) VALUES (2, NULL)" << false
            << "NOT NULL constraint failed: T.B";
        // The trigger created in the test raises ABORT with the message proibido whenever B is set
        // to that value.
        QTest::addRow("%s: refused by a trigger", b)
            << backend << Condition::None << "UPDATE T SET B = 'proibido' WHERE A = 1" << false
            << "proibido";
        QTest::addRow("%s: missing column", b)
            << backend << Condition::None << "INSERT INTO T (A, NADA) VALUES (2, 1)" << false
            << "table T has no column named NADA";
        QTest::addRow("%s: locked by another connection", b)
            << backend << Condition::LockedByOther << "INSERT INTO T (A, B) VALUES (2, 'y')" << true
            << "database is locked";
        QTest::addRow("%s: read-only connection", b)
            << backend << Condition::QueryOnly << "INSERT INTO T (A, B) VALUES (2, 'y')" << true
            << "attempt to write a readonly database";
    }
}

// What is wrong with a statement's values fails that statement; a database that is locked or
// cannot be written fails the connection, whatever the statement. Through ODBC the driver's
// SQLSTATE is in the message.
void TestSqliteBackend::failuresTellTheirScope() {
    QFETCH(QByteArray, backend);
    QFETCH(Condition, condition);
    QFETCH(QString, sql);
    QFETCH(bool, connectionFailure);
    QFETCH(QString, message);
    UseBackend(backend);
    SqliteFolder folder;
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE T (A INTEGER PRIMARY KEY, B VARCHAR(10) NOT NULL);"
                  "INSERT INTO T VALUES (1, 'um');"
                  "CREATE TRIGGER R BEFORE UPDATE ON T WHEN NEW.B = 'proibido'"
                  " BEGIN SELECT RAISE(ABORT, 'proibido'); END;");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    connection->open();
    sqlite3* other = nullptr;
    // BEGIN IMMEDIATE on a second handle takes the write lock and keeps it until other is closed
    // after the statement.
    if (condition == Condition::LockedByOther) {
        QCOMPARE(sqlite3_open(qPrintable(folder.path(QStringLiteral("erp.db"))), &other),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        if (backend == "SQLITE") // the driver's connection waits the program's 5 s
            sqlite3_busy_timeout(handleOf(*connection), 10);
    } else if (condition == Condition::QueryOnly) {
        // query_only makes later writes on this connection fail, while reads still work.
        Query(*connection, QStringLiteral("PRAGMA query_only = 1")).exec();
    }
    Query q(*connection, sql);
    // failed records that an exception came, so the row fails if exec returns normally.
    bool failed = false;
    try {
        q.exec();
    } catch (const DbError& e) {
        failed = true;
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QCOMPARE(e.connectionFailure(), connectionFailure);
        QCOMPARE(e.className(), ErrorClass(backend));
        // The SQLSTATE text must appear on ODBC and must be absent on SQLITE.
        QCOMPARE(e.message().contains(QStringLiteral("(SQLSTATE HY000)")), backend == "ODBC");
    }
    // Releases the lock before the final read; sqlite3_close accepts the null pointer left by rows
    // that opened nothing.
    sqlite3_close(other);
    QVERIFY(failed);
    // reading is still possible in every case
    Query count(*connection, QStringLiteral("SELECT COUNT(*) FROM T"));
    count.open();
    // Every row's statement failed, so T still holds only the row from the script.
    QCOMPARE(count.value(0).toInt(), 1);
}

// Deleted, replaced and renamed files must refuse writes; a permission change that leaves the same
// file in place must not.
void TestSqliteBackend::movedFileRefusesWrites_data() {
    QTest::addColumn<QByteArray>("backend");
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<bool>("refused");
    for (const char* b : kBackends) {
        QTest::addRow("%s: deleted", b) << QByteArray(b) << FileChange::Deleted << true;
        QTest::addRow("%s: replaced by another file", b)
            << QByteArray(b) << FileChange::Replaced << true;
        QTest::addRow("%s: renamed", b) << QByteArray(b) << FileChange::Renamed << true;
        QTest::addRow("%s: permissions touched, still in place", b)
            << QByteArray(b) << FileChange::Touched << false;
    }
}

// A file deleted, renamed or replaced under an open connection would go on taking writes that
// nobody will ever read: every write from then on fails the connection instead, and the file
// in its place (if any) is left as it is. What leaves the file where it was changes nothing.
// The SQLite driver of an ODBC data source would write on as well.
void TestSqliteBackend::movedFileRefusesWrites() {
    QFETCH(QByteArray, backend);
    QFETCH(FileChange, change);
    QFETCH(bool, refused);
    UseBackend(backend);
    SqliteFolder folder;
    const QString file = folder.path(QStringLiteral("erp.db"));
    folder.create(QStringLiteral("erp.db"),
                  "CREATE TABLE T (A INTEGER PRIMARY KEY); INSERT INTO T VALUES (1);");
    folder.create(QStringLiteral("outro.db"), "CREATE TABLE T (A INTEGER PRIMARY KEY);");
    auto connection = SqliteFolder::connect(QStringLiteral("erp"));
    Query insert(*connection, QStringLiteral("INSERT INTO T (A) VALUES (:A)"));
    insert.setValue(QStringLiteral("A"), 2);
    // A write before any change, so the connection is open and has written; A = 2 joins row 1 from
    // the script.
    QCOMPARE(insert.exec(), 1);

    switch (change) {
    case FileChange::Deleted:
    case FileChange::Replaced:
        // All three files must exist for the removals to succeed; for the Replaced row, outro.db
        // then takes over the name.
        for (const char* suffix : {"", "-wal", "-shm"})
            QVERIFY(QFile::remove(file + QLatin1String(suffix)));
        if (change == FileChange::Replaced)
            QVERIFY(QFile::rename(folder.path(QStringLiteral("outro.db")), file));
        break;
    case FileChange::Renamed:
        QVERIFY(QFile::rename(file, folder.path(QStringLiteral("novo.db"))));
        break;
    case FileChange::Touched:
        // Adds read permission for others, which changes the file's metadata but not where it is.
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther));
        break;
    }

    // The read still answers from the file the connection holds open, so reads go through in every
    // row and only writes are refused.
    Query count(*connection, QStringLiteral("SELECT COUNT(*) FROM T"));
    count.open();
    QCOMPARE(count.value(0).toInt(), 2); // what the connection still holds open
    count.close();
    // Three kinds of write, an insert, a delete and a schema change, each on a fresh Query, so
    // each must be refused on its own and not only the first.
    const QString statements[] = {QStringLiteral("INSERT INTO T (A) VALUES (3)"),
                                  QStringLiteral("DELETE FROM T WHERE A = 1"),
                                  QStringLiteral("CREATE TABLE U (A INTEGER)")};
    for (const QString& sql : statements) {
        Query write(*connection, sql);
        try {
            write.exec();
            QVERIFY2(!refused, qPrintable(QStringLiteral("written into a moved file: ") + sql));
        } catch (const DbError& e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // The message ends with the absolute path in the platform's separators, built here the
            // same way.
            QCOMPARE(e.message(),
                     QStringLiteral("O arquivo do banco de dados foi removido ou substituído: ") +
                         QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
            QVERIFY(e.connectionFailure());
        }
    }
    if (change == FileChange::Replaced) {
        // the file now in place never saw the writes
        auto fresh = SqliteFolder::connect(QStringLiteral("erp"));
        Query rows(*fresh, QStringLiteral("SELECT COUNT(*) FROM T"));
        rows.open();
        QCOMPARE(rows.value(0).toInt(), 0);
    }
    if (change == FileChange::Touched) {
        // Only the Touched row reaches this point with its writes accepted: row 1 deleted, 2 from
        // before and 3 inserted leave 2,3.
        Query rows(*connection, QStringLiteral("SELECT group_concat(A) FROM T"));
        rows.open();
        QCOMPARE(rows.value(0).toString(), QStringLiteral("2,3"));
    }
}

// Builds main without a GUI application; the moc include below supplies the Q_OBJECT code for a
// class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSqliteBackend)
#include "tst_SqliteBackend.moc"
