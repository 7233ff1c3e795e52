#pragma once

#include "Connection.h"

namespace zuk::db {

// A transaction on one connection for the life of this object: commit() makes its statements
// take effect together; leaving the scope without commit() (an exception, a stop) undoes them.
class Transaction {
public:
    explicit Transaction(Connection& connection); // throws DbError
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(); // throws DbError
    // False once a failed statement has ended the transaction by itself (Backend::inTransaction):
    // what ran in it before is undone.
    bool open() const;

private:
    Connection& m_connection;
    quint64 m_generation;
    bool m_open = true;
};

} // namespace zuk::db
