#pragma once

#include "backend.h"
#include "connection_definition.h"

#include <QString>

namespace zuk::db {

// The production servers, through Qt's ODBC driver. Statements pass unchanged, except that the
// named parameters become positional marks.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const ConnectionDefinition& definition); // throws DbError
    ~OdbcBackend() override;

    std::unique_ptr<Statement> prepare(const LexedSql& sql) override;

    // The connection string: the definition's, unless ZUK_ODBC_CONEXAO gives a whole string of
    // its own (used to reach another ODBC driver, e.g. in the tests).
    static QString connectionString(const ConnectionDefinition& definition);

private:
    QString m_name; // the QSqlDatabase connection name, unique per backend
};

} // namespace zuk::db
