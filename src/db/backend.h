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
};

} // namespace zuk::db
