/*
 * Tells whether two connections reach one database with the test of this connection's backend:
 * SQLite by file, ODBC by server.
 */
#include "Connection.h"
#include "OdbcBackend.h"
#include "SqliteBackend.h"

namespace zuk::db {

bool Connection::sameDatabaseAs(const Connection& other) const {
    const QString name = backendName();
    if (name == QLatin1String("SQLITE"))
        return SqliteBackend::sameFile(m_definition.database, other.m_definition.database);
    if (name == QLatin1String("ODBC"))
        return OdbcBackend::sameServer(m_definition, other.m_definition);
    // Any other backend name counts as different.
    return false;
}

} // namespace zuk::db
