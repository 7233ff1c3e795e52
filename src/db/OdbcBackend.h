#pragma once

#include "Backend.h"
#include "ConnectionDefinition.h"

#include <QString>

class QSqlError;

namespace zuk::db {

class DbError;

// The data layer's error for a failure of Qt's SQL layer: the database's text, and a
// connection-level scope for a connection that failed (an error of opening, or a SQLSTATE of
// a lost connection, a timeout or a transaction the server threw away).
DbError odbcError(const QSqlError& error);

// The production servers, through Qt's ODBC driver. Statements pass unchanged, except that the
// named parameters become positional marks.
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
    // database name without regard to case.
    static bool sameServer(const ConnectionDefinition& a, const ConnectionDefinition& b);

private:
    QString m_name; // the QSqlDatabase connection name, unique per backend
};

} // namespace zuk::db
