/*
 * open() builds an SQLite or ODBC backend from the stored definition, chosen by backendName().
 * backend() calls open() first, so a closed connection reopens at its next use, and each
 * successful opening raises the generation.
 */
#include "Connection.h"

#include "DbError.h"
#include "OdbcBackend.h"
#include "SqliteBackend.h"

namespace zuk::db {

Connection::Connection(ConnectionDefinition definition) : m_definition(std::move(definition)) {}

Connection::~Connection() = default;

QString Connection::backendName() {
    const QString chosen = qEnvironmentVariable("ZUK_DRIVER").trimmed().toUpper();
    return chosen.isEmpty() ? QStringLiteral(ZUK_DRIVER_PADRAO) : chosen;
}

void Connection::open() {
    // Opening an open connection does nothing: the backend is kept and the generation stays.
    if (m_backend)
        return;
    const QString name = backendName();
    if (name == QLatin1String("SQLITE"))
        m_backend = std::make_unique<SqliteBackend>(m_definition);
    else if (name == QLatin1String("ODBC"))
        m_backend = std::make_unique<OdbcBackend>(m_definition);
    else
        throw DbError(
            QStringLiteral("Driver de banco de dados desconhecido: \"%1\". Defina ZUK_DRIVER como "
                           "SQLITE ou ODBC.")
                .arg(name));
    // This is reached only after a backend was built, so a failed opening leaves the generation
    // unchanged.
    ++m_generation;
}

void Connection::close() {
    m_backend.reset();
}

bool Connection::isOpen() const {
    return m_backend != nullptr;
}

Backend& Connection::backend() {
    open();
    return *m_backend;
}

} // namespace zuk::db
