/*
 * Opens an ODBC connection and runs statements on it for the data layer. The connection goes
 * either to the configured connection string or to a development SQLite source that supplies its
 * own string and prepared statements. The constructor allocates the environment, then the
 * connection handle, connects, and asks the DBMS name; for SQLite it switches text to UTF-8.
 * Statements get their named parameters rewritten to "?" marks. Transactions turn autocommit off
 * at begin, and commit or rollback turns it back on.
 */
#include "OdbcBackend.h"

#include "DbError.h"
#include "OdbcError.h"
#include "OdbcSqliteSource.h"
#include "OdbcStatement.h"
#include "SqliteBackend.h"
#include "SqlLexer.h"

namespace zuk::db {

// Disconnects first and then frees the connection handle here, in the destructor body, which runs
// before any member is destroyed. The child connection is therefore freed before the environment.
OdbcBackend::Link::~Link() {
    if (connected)
        SQLDisconnect(dbc.get());
    dbc = OdbcHandle();
}

// A non-empty ZUK_ODBC_CONEXAO replaces the whole string built from the definition, for every
// definition alike.
QString OdbcBackend::connectionString(const ConnectionDefinition& definition) {
    const QString whole = qEnvironmentVariable("ZUK_ODBC_CONEXAO");
    return whole.isEmpty() ? definition.toOdbcConnectionString() : whole;
}

// With the SQLite source, the file paths are compared. Otherwise a case-insensitive match of host
// and database is enough, and failing that the full connection strings must be equal.
bool OdbcBackend::sameServer(const ConnectionDefinition& a, const ConnectionDefinition& b) {
    if (OdbcSqliteSource::chosen())
        return SqliteBackend::sameFile(a.database, b.database);
    if (a.host.compare(b.host, Qt::CaseInsensitive) == 0 &&
        a.database.compare(b.database, Qt::CaseInsensitive) == 0)
        return true;
    try {
        return connectionString(a) == connectionString(b);
    } catch (const DbError&) {
        return false; // a definition that cannot be opened reaches no database
    }
}

OdbcBackend::OdbcBackend(const ConnectionDefinition& definition) {
    // first, so that an address that cannot be used is told as such on any machine
    std::unique_ptr<OdbcSqliteSource> source;
    QString connection;
    if (OdbcSqliteSource::chosen()) {
        source = std::make_unique<OdbcSqliteSource>(definition);
        connection = source->connectionString();
        m_text = OdbcText::Utf8;
    } else {
        connection = connectionString(definition);
    }
    // The ODBC 3 version must be set on the environment before any connection handle is allocated
    // under it.
    m_link->env = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    if (!m_link->env.ok() ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(m_link->env.get(), SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
        throw DbError(QStringLiteral("O gerenciador de drivers ODBC não pôde ser iniciado: "
                                     "instale o unixODBC (pacote unixodbc) ou o do sistema."),
                      kOdbcNativeError, DbError::Scope::Connection);
    m_link->dbc = OdbcHandle(SQL_HANDLE_DBC, m_link->env.get());
    if (!m_link->dbc.ok())
        throw odbcError(odbcDiagnostics(SQL_HANDLE_ENV, m_link->env.get(), m_text), SQL_ERROR,
                        false, true);
    // Connection failures carry the connection handle's diagnostics, decoded with the text mode
    // chosen so far.
    const SQLRETURN rc = odbcDriverConnect(m_link->dbc.get(), connection, m_text);
    if (!SQL_SUCCEEDED(rc))
        throw odbcError(odbcDiagnostics(SQL_HANDLE_DBC, m_link->dbc.get(), m_text), rc,
                        source != nullptr, true);
    m_link->connected = true;
    // The DBMS name is asked through the wide function, before the text mode may switch to UTF-8.
    m_sqliteDbms = odbcInfo(m_link->dbc.get(), SQL_DBMS_NAME, OdbcText::Wide)
                       .compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
    if (m_sqliteDbms)
        m_text = OdbcText::Utf8; // see OdbcText
    // The source is kept and prepared only after the driver has proved to be SQLite; otherwise it
    // is discarded when the constructor throws.
    if (source) {
        if (!m_sqliteDbms)
            throw DbError(QStringLiteral("O driver ODBC \"%1\" não é o driver SQLite: a fonte de "
                                         "dados SQLite de desenvolvimento só funciona com ele. "
                                         "Confira ZUK_ODBC_DRIVER.")
                              .arg(qEnvironmentVariable("ZUK_ODBC_DRIVER")),
                          kOdbcNativeError, DbError::Scope::Connection);
        m_source = std::move(source);
        m_source->prepare(*this);
    }
}

OdbcBackend::~OdbcBackend() = default;

// Never returns; each caller relies on this to stop after a failed call.
void OdbcBackend::fail(SQLSMALLINT type, SQLHANDLE handle, SQLRETURN rc) const {
    throw odbcError(odbcDiagnostics(type, handle, m_text), rc, m_sqliteDbms);
}

// Each call uses its own statement handle, which is freed on every path, error included, when
// `stmt` goes out of scope. SQL_NO_DATA, such as an UPDATE that matches no rows, is not an error.
void OdbcBackend::execDirect(const QString& sql) {
    OdbcHandle stmt(SQL_HANDLE_STMT, m_link->dbc.get());
    if (!stmt.ok())
        fail(SQL_HANDLE_DBC, m_link->dbc.get(), SQL_ERROR);
    const SQLRETURN rc = odbcExecDirect(stmt.get(), sql, m_text);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        fail(SQL_HANDLE_STMT, stmt.get(), rc);
    SQLFreeStmt(stmt.get(), SQL_CLOSE);
}

// Each parameter token becomes one "?", and its index is pushed to marks in statement order. A
// parameter used twice therefore gives two marks, while paramCount stays the number of parameter
// names.
std::unique_ptr<Statement> OdbcBackend::prepare(const LexedSql& sql) {
    if (m_source)
        return m_source->prepareStatement(sql);
    OdbcStatement::Setup setup;
    setup.paramCount = static_cast<int>(sql.paramNames.size());
    setup.text.reserve(sql.text.size());
    for (const Token& t : sql.tokens) {
        if (t.kind == TokenKind::Param) {
            setup.text += QLatin1Char('?');
            setup.marks.push_back(t.param);
        } else {
            setup.text += sql.view(t);
        }
    }
    return std::make_unique<OdbcStatement>(*this, std::move(setup));
}

// With autocommit off, the statements that follow make up one transaction until endTransaction.
void OdbcBackend::begin() {
    const SQLRETURN rc = SQLSetConnectAttr(m_link->dbc.get(), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    if (!SQL_SUCCEEDED(rc))
        fail(SQL_HANDLE_DBC, m_link->dbc.get(), rc);
}

// The completion is SQL_COMMIT or SQL_ROLLBACK; the autocommit step runs only when that succeeded,
// since fail throws.
void OdbcBackend::endTransaction(SQLSMALLINT completion) {
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_link->dbc.get(), completion);
    if (!SQL_SUCCEEDED(rc))
        fail(SQL_HANDLE_DBC, m_link->dbc.get(), rc);
    // outside a transaction every statement commits by itself again
    const SQLRETURN on = SQLSetConnectAttr(m_link->dbc.get(), SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(on))
        fail(SQL_HANDLE_DBC, m_link->dbc.get(), on);
}

void OdbcBackend::commit() {
    // a commit is a write: into a SQLite file removed meanwhile it would vanish unnoticed
    if (m_source)
        m_source->beforeExecute(false, true);
    endTransaction(SQL_COMMIT);
}

// No file check before a rollback, since it writes nothing that would be lost.
void OdbcBackend::rollback() {
    endTransaction(SQL_ROLLBACK);
}

} // namespace zuk::db
