#include "SqliteSession.h"

namespace zuk::db::sqliteSession {

namespace {

// Names compare without regard to case, as in the server's catalogue.
const char* const kSysTable = "CREATE TABLE SYS.SYSTABLE ("
                              " table_id INTEGER NOT NULL PRIMARY KEY,"
                              " table_name VARCHAR(128) COLLATE NOCASE NOT NULL,"
                              " creator VARCHAR(128) NOT NULL,"
                              " table_type VARCHAR(10) NOT NULL)";
const char* const kSysColumn = "CREATE TABLE SYS.SYSCOLUMN ("
                               " table_id INTEGER NOT NULL,"
                               " column_id INTEGER NOT NULL,"
                               " column_name VARCHAR(128) COLLATE NOCASE NOT NULL,"
                               " pkey CHAR(1) NOT NULL,"
                               " domain VARCHAR(128),"
                               " nulls CHAR(1) NOT NULL,"
                               " width INTEGER,"
                               " scale INTEGER,"
                               " \"default\" LONG VARCHAR,"
                               " PRIMARY KEY (table_id, column_id))";

// The schema's own tables (sqlite_...) are not the ERP's.
const char* const kUserTables =
    "s.type IN ('table', 'view') AND s.name NOT LIKE 'sqlite~_%' ESCAPE '~'";

// Width and scale come from the declared type: "NUMERIC(15,2)" gives 15 and 2; a part that is
// not a number gives NULL.
const char* const kColumns =
    "WITH c AS (SELECT s.rowid AS table_id, p.cid + 1 AS column_id, p.name AS column_name,"
    " CASE WHEN p.pk > 0 THEN 'Y' ELSE 'N' END AS pkey, p.type AS domain,"
    " CASE WHEN p.\"notnull\" THEN 'N' ELSE 'Y' END AS nulls, p.dflt_value AS dflt,"
    " CASE WHEN instr(p.type, '(') > 0 THEN substr(p.type, instr(p.type, '(') + 1) END AS rest"
    " FROM DBA.sqlite_schema AS s, pragma_table_info(s.name, 'DBA') AS p WHERE %1),"
    " a AS (SELECT *, CASE WHEN instr(rest, ')') > 0 THEN substr(rest, 1, instr(rest, ')') - 1)"
    " END AS args FROM c),"
    " w AS (SELECT *, trim(CASE WHEN instr(args, ',') > 0 THEN substr(args, 1, instr(args, ',')"
    " - 1) ELSE args END) AS w1, CASE WHEN instr(args, ',') > 0 THEN substr(args, instr(args,"
    " ',') + 1) END AS after FROM a),"
    " x AS (SELECT *, trim(CASE WHEN instr(after, ',') > 0 THEN substr(after, 1, instr(after,"
    " ',') - 1) ELSE after END) AS s1 FROM w)"
    " INSERT INTO SYS.SYSCOLUMN (table_id, column_id, column_name, pkey, domain, nulls, width,"
    " scale, \"default\")"
    " SELECT table_id, column_id, column_name, pkey, domain, nulls,"
    " CASE WHEN w1 <> '' AND w1 NOT GLOB '*[^0-9]*' THEN CAST(w1 AS INTEGER) END,"
    " CASE WHEN s1 <> '' AND s1 NOT GLOB '*[^0-9]*' THEN CAST(s1 AS INTEGER) END, dflt FROM x";

} // namespace

// Order matters: the ATTACH must run before the two CREATE TABLE statements, which name the SYS
// schema. When journal_mode is set, it comes first of all.
QStringList setupStatements(bool readOnly) {
    QStringList statements;
    if (!readOnly)
        statements << QStringLiteral("PRAGMA DBA.journal_mode=WAL");
    // Every connection gets these, readOnly or not; only the journal switch depends on it.
    statements << QStringList{
        QStringLiteral("PRAGMA DBA.synchronous=NORMAL"),
        QStringLiteral("ATTACH DATABASE ':memory:' AS SYS"),
        QString::fromLatin1(kSysTable),
        QString::fromLatin1(kSysColumn),
    };
    return statements;
}

const QString& schemaVersionStatement() {
    static const QString statement = QStringLiteral("PRAGMA DBA.schema_version");
    return statement;
}

// The statement list is built once, and %1 becomes the kUserTables filter in both INSERTs. Both
// tables are emptied before they are filled, so a refresh never keeps a row of a dropped table or
// column.
void refreshCatalogue(const std::function<void(const QString&)>& run) {
    static const QStringList statements{
        QStringLiteral("DELETE FROM SYS.SYSCOLUMN"),
        QStringLiteral("DELETE FROM SYS.SYSTABLE"),
        QStringLiteral("INSERT INTO SYS.SYSTABLE (table_id, table_name, creator, table_type)"
                       " SELECT s.rowid, s.name, 'DBA', CASE s.type WHEN 'view' THEN 'VIEW'"
                       " ELSE 'BASE' END FROM DBA.sqlite_schema AS s WHERE %1")
            .arg(QLatin1String(kUserTables)),
        QString::fromLatin1(kColumns).arg(QLatin1String(kUserTables)),
    };
    // A savepoint works whether or not the connection is already inside a transaction, so the
    // refresh can run in either case.
    run(QStringLiteral("SAVEPOINT zuk_catalogue"));
    try {
        for (const QString& statement : statements)
            run(statement);
        run(QStringLiteral("RELEASE zuk_catalogue"));
    } catch (...) {
        // ROLLBACK TO undoes the partial work but leaves the savepoint open, so RELEASE must
        // follow to remove it.
        try {
            run(QStringLiteral("ROLLBACK TO zuk_catalogue"));
            run(QStringLiteral("RELEASE zuk_catalogue"));
        } catch (...) {
            // the first failure is the one worth telling
        }
        // Rethrows the failure that broke the refresh; a failure during the cleanup is dropped.
        throw;
    }
}

// The single parameter binds the table name; each row gives a column's name and its declared type
// text as written.
const QString& columnTypesStatement() {
    static const QString statement =
        QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'DBA')");
    return statement;
}

// IF NOT EXISTS makes it harmless to run on every connection.
const QString& optionTableStatement() {
    static const QString statement =
        QStringLiteral("CREATE TABLE IF NOT EXISTS DBA.ZUK_OPCOES_LOGIN ("
                       " LOGIN VARCHAR(128) NOT NULL, OPCAO VARCHAR(128) NOT NULL,"
                       " VALOR VARCHAR(128), PRIMARY KEY (LOGIN, OPCAO))");
    return statement;
}

// With (LOGIN, OPCAO) as the key, storing an option again replaces its value instead of failing on
// the duplicate.
const QString& optionStatement() {
    static const QString statement = QStringLiteral(
        "INSERT OR REPLACE INTO DBA.ZUK_OPCOES_LOGIN (LOGIN, OPCAO, VALOR) VALUES (?, ?, ?)");
    return statement;
}

} // namespace zuk::db::sqliteSession
