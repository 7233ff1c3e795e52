#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zuk::db {

// The statements that make a SQLite connection speak the server's dialect, whoever holds the
// connection: the embedded backend, or the ODBC backend on a SQLite data source (a development
// aid). They run after installDialect(): the main schema is named DBA and HASH is defined.
namespace sqliteSession {

// How long a statement waits for another connection's lock before it fails.
inline constexpr int kBusyTimeoutMs = 5000;

// Run once after opening: the write-ahead log, and the server's SYS catalogue (SYSTABLE,
// SYSCOLUMN) as tables of a memory schema. A reading connection leaves the journal as it finds
// it: switching it writes the file.
QStringList setupStatements(bool readOnly);

// One row, one column: the version of the DBA schema. Reading it also proves that the file is a
// database.
const QString& schemaVersionStatement();

// Rebuilds the SYS catalogue from the live schema, all or nothing, through `run` (one statement
// at a time; it throws on failure).
void refreshCatalogue(const std::function<void(const QString&)>& run);

// The declared types of a DBA table's columns: one parameter, the table; rows of name and type.
const QString& columnTypesStatement();

// The trigger option block is kept per login in a table of the database itself, so that it
// outlives the connection (the demo database's triggers read FIRE_TRIGGERS from there): the
// table, made when missing, and the statement that stores one option (login, name, value).
const QString& optionTableStatement();
const QString& optionStatement();

} // namespace sqliteSession

} // namespace zuk::db
