#pragma once

struct sqlite3;

namespace zuk::db {

// What only SQLite's C interface can give a connection, so that the server's dialect runs on
// it: the main schema named DBA (the server's owner of every ERP table: DBA.T, dba.T and T name
// the same table) and the function HASH. The embedded backend calls it on its own connections;
// the ZUK SQLite extension calls it on the connections of the SQLite ODBC driver (a SQLite data
// source, a development aid). Returns SQLite's result code.
int installDialect(sqlite3* db);

} // namespace zuk::db
