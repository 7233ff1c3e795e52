#include "Transaction.h"

#include "Backend.h"

namespace zuk::db {

Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_generation(connection.generation()) {
    m_connection.backend().begin();
    m_generation = m_connection.generation();
}

Transaction::~Transaction() {
    // A connection closed or reopened since has lost the transaction with its backend.
    if (!m_open || !m_connection.isOpen() || m_connection.generation() != m_generation)
        return;
    try {
        m_connection.countStatement();
        m_connection.backend().rollback();
    } catch (...) {
        // The database undoes an unfinished transaction by itself when the connection ends.
    }
}

bool Transaction::open() const {
    return m_open && m_connection.isOpen() && m_connection.generation() == m_generation &&
           m_connection.backend().inTransaction();
}

void Transaction::commit() {
    m_connection.countStatement();
    m_connection.backend().commit();
    m_open = false; // a failed commit is rolled back when the object goes
}

} // namespace zuk::db
