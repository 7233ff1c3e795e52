#pragma once

#include "Backend.h"
#include "ConnectionDefinition.h"
#include "OdbcApi.h"

#include <QString>

#include <memory>

namespace zuk::db {

class OdbcSqliteSource;

// The production servers, through the ODBC API (unixODBC on Linux, the system's driver manager
// on Windows). Statements pass as the system writes them, the named parameters becoming "?"
// marks bound by position; texts travel as wide characters, dates, times and timestamps as ODBC
// structures with their fractions. A failure tells the connection's loss from a refused
// statement by its SQLSTATE. A SQLite file reached through unixODBC's SQLite driver is prepared
// to speak the server's dialect (OdbcSqliteSource, a development aid); no other data source sees
// anything but the system's own statements.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const ConnectionDefinition& definition); // throws DbError
    ~OdbcBackend() override;

    std::unique_ptr<Statement> prepare(const LexedSql& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;

    // The connection string: the definition's, unless ZUK_ODBC_CONEXAO gives a whole string of
    // its own (used to reach another ODBC driver, e.g. in the tests).
    static QString connectionString(const ConnectionDefinition& definition);
    // Whether a and b reach the same database: the same connection text, or the same host and
    // database name without regard to case; on a SQLite data source, the same file.
    static bool sameServer(const ConnectionDefinition& a, const ConnectionDefinition& b);

    // For the statements of this backend.
    SQLHDBC connectionHandle() const { return m_link->dbc.get(); }
    // Held by each statement: the connection stays open until its last statement goes, as a
    // query may outlive the backend it was prepared on.
    std::shared_ptr<const void> keepAlive() const { return m_link; }
    OdbcText text() const { return m_text; }
    // The database is SQLite: its native codes tell a failed database from a refused statement.
    bool sqliteCodes() const { return m_sqliteDbms; }
    // The preparation of a SQLite data source; null for any other.
    OdbcSqliteSource* sqliteSource() const { return m_source.get(); }
    // Throws the data layer's error for the failed call `rc` on a handle of this connection.
    [[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, SQLRETURN rc) const;
    // Runs a statement of the backend's own (the SQLite preparation), outside any query.
    void execDirect(const QString& sql);

private:
    // The handles, disconnected and freed in that order, also when the constructor fails.
    struct Link {
        OdbcHandle env;
        OdbcHandle dbc;
        bool connected = false;
        ~Link();
    };

    void endTransaction(SQLSMALLINT completion);

    std::shared_ptr<Link> m_link = std::make_shared<Link>();
    OdbcText m_text = OdbcText::Wide;
    bool m_sqliteDbms = false;
    std::unique_ptr<OdbcSqliteSource> m_source;
};

} // namespace zuk::db
