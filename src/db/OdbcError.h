#pragma once

#include "DbError.h"
#include "OdbcApi.h"

#include <QString>

#include <vector>

namespace zuk::db {

// The class name that error reports print for a failure reported by an ODBC driver.
inline const QString kOdbcNativeError = QStringLiteral("EODBCNativeException");

// One diagnostic record of an ODBC handle.
struct OdbcDiagnostic {
    QString state; // the SQLSTATE, five characters
    int native = 0;
    QString message;
    qint64 row = -1; // for a statement: the parameter set (1-based) it speaks of, else <= 0
};

// Every diagnostic record the last call left on a handle, in order.
std::vector<OdbcDiagnostic> odbcDiagnostics(SQLSMALLINT type, SQLHANDLE handle, OdbcText text);

// SQLSTATEs after which no statement on the connection will fare better: the connection is gone
// or refused (class 08), the server gave up waiting (HYT00, HYT01, and S1T00 of older drivers),
// or threw the transaction away (40001 serialization failure, 40P01 deadlock).
bool odbcConnectionState(const QString& state);

// What the data layer reports for a failed ODBC call: the driver's messages, each with its
// SQLSTATE, and a connection-level scope when the connection failed: while opening it, by a
// SQLSTATE above, or, when the database is SQLite (`sqliteCodes`), by a native code of a locked,
// read-only, vanished or broken database. `rc` is the call's own return code, for a driver that
// leaves no record.
DbError odbcError(const std::vector<OdbcDiagnostic>& records, SQLRETURN rc, bool sqliteCodes,
                  bool opening = false);

} // namespace zuk::db
