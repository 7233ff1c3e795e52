#pragma once

#include "ConnectionDefinition.h"

#include <QString>

#include <memory>

namespace zuk::db {

class Backend;

// One database connection. Defining it (the constructor) never touches the database; open()
// does, and a closed connection opens itself at its first statement, so a connection whose
// opening failed is tried again (and fails again with the database's message) when used.
class Connection {
public:
    explicit Connection(ConnectionDefinition definition);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const ConnectionDefinition& definition() const { return m_definition; }

    void open(); // throws DbError
    void close();
    bool isOpen() const;

    // Whether this connection and `other` reach one and the same database: on the embedded
    // backend the same file once links are resolved, on ODBC the same server host and database
    // name (letter case aside) or the same connection text. Neither needs to be open; a
    // database that cannot be found is nobody's twin (it fails when opened).
    bool sameDatabaseAs(const Connection& other) const;

    // The backend of this process: ZUK_DRIVER ("SQLITE" or "ODBC"), else the build's choice.
    static QString backendName();

    // The open backend; opens the connection first when it is closed. For Query.
    Backend& backend();
    // Counts the openings: a statement prepared under another generation belongs to a backend
    // that has been closed since.
    quint64 generation() const { return m_generation; }

    // The statements sent on this connection since it was defined: every execution of a query
    // (a batch counts once: it is one round trip) and every commit or rollback. What a
    // statement costs on a server is mostly its round trip, so this is the figure to watch.
    quint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }

private:
    ConnectionDefinition m_definition;
    std::unique_ptr<Backend> m_backend;
    quint64 m_generation = 0;
    quint64 m_statements = 0;
};

} // namespace zuk::db
