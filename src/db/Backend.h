#pragma once

#include <memory>

namespace zuk::db {

struct LexedSql;
class Statement;

// One open connection to a database. Made by Connection::open(); closing the connection
// destroys it.
class Backend {
public:
    virtual ~Backend() = default;

    // Prepares a statement from its lexed text (named parameters already found). Throws DbError.
    virtual std::unique_ptr<Statement> prepare(const LexedSql& sql) = 0;

    // A transaction: the statements run between begin() and commit() take effect together;
    // rollback() undoes them. Outside a transaction every statement commits by itself.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Whether the transaction begun is still open: a failed statement may have ended it (SQLite
    // does for some failures). A backend that cannot tell says yes.
    virtual bool inTransaction() const { return true; }
};

} // namespace zuk::db
