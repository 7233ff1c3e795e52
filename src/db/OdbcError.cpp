/*
 * Turns the diagnostic records an ODBC driver leaves on a handle into the data layer's DbError.
 * odbcDiagnostics reads the records from 1 upward, through the narrow or wide call that the
 * connection's OdbcText selects, and adds the parameter-set row on statement handles. odbcError
 * joins the messages and drops class 01 warnings whenever a real error is present. It sets the
 * scope to connection or statement from the opening flag, the SQLSTATEs that odbcConnectionState
 * accepts, or SQLite native codes.
 */
#include "OdbcError.h"

#include "SqliteBackend.h"

#include <QStringList>

namespace zuk::db {

namespace {

// Two overloads, so the template below reaches the narrow or the wide diagnostic call by its
// character type alone.
SQLRETURN diagRecord(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT i, SQLCHAR* state,
                     SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT size, SQLSMALLINT* length) {
    return SQLGetDiagRec(type, handle, i, state, native, message, size, length);
}

SQLRETURN diagRecord(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT i, SQLWCHAR* state,
                     SQLINTEGER* native, SQLWCHAR* message, SQLSMALLINT size, SQLSMALLINT* length) {
    return SQLGetDiagRecW(type, handle, i, state, native, message, size, length);
}

// Record i of a handle, with a message of any length; false when there is none.
template <typename Char>
bool diagnostic(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT i, OdbcDiagnostic* d) {
    // Five SQLSTATE characters plus the terminator the driver writes.
    Char state[6] = {};
    std::vector<Char> message(1024);
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const auto size = [&] { return static_cast<SQLSMALLINT>(message.size()); };
    SQLRETURN rc = diagRecord(type, handle, i, state, &native, message.data(), size(), &length);
    // A cut message returns SQL_SUCCESS_WITH_INFO with its full length in length. For example, a
    // 1500-character message in the 1024-character buffer grows the buffer to 1501 and asks again.
    if (rc == SQL_SUCCESS_WITH_INFO && length >= size()) {
        message.resize(length + 1);
        rc = diagRecord(type, handle, i, state, &native, message.data(), size(), &length);
    }
    // Past the last record the call no longer succeeds, which ends the caller's loop.
    if (!SQL_SUCCEEDED(rc))
        return false;
    d->state = fromOdbc(state, 5);
    // The length is capped at the buffer minus its terminator, so the copy never reads past what
    // the buffer holds.
    d->message = fromOdbc(message.data(), qMin<qsizetype>(length, size() - 1));
    d->native = native;
    return true;
}

} // namespace

std::vector<OdbcDiagnostic> odbcDiagnostics(SQLSMALLINT type, SQLHANDLE handle, OdbcText text) {
    std::vector<OdbcDiagnostic> records;
    // Records are numbered from 1, and the loop stops at the first number the driver has no record
    // for.
    for (SQLSMALLINT i = 1;; ++i) {
        OdbcDiagnostic d;
        if (!(text == OdbcText::Utf8 ? diagnostic<SQLCHAR>(type, handle, i, &d)
                                     : diagnostic<SQLWCHAR>(type, handle, i, &d)))
            break;
        // Only statement handles carry a row number, the parameter set of an array execution.
        // runArrays uses it to give each row its own error. The -1 default stays when the driver
        // tells none.
        if (type == SQL_HANDLE_STMT) {
            SQLLEN row = 0;
            if (SQL_SUCCEEDED(
                    SQLGetDiagField(type, handle, i, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)))
                d.row = row;
        }
        records.push_back(d);
    }
    return records;
}

// The comparison ignores case, and a state that is not five characters long never counts.
bool odbcConnectionState(const QString& state) {
    if (state.size() != 5)
        return false;
    const QString s = state.toUpper();
    return s.startsWith(QLatin1String("08")) || s == QLatin1String("HYT00") ||
           s == QLatin1String("HYT01") || s == QLatin1String("S1T00") ||
           s == QLatin1String("40001") || s == QLatin1String("40P01");
}

DbError odbcError(const std::vector<OdbcDiagnostic>& records, SQLRETURN rc, bool sqliteCodes,
                  bool opening) {
    // warnings (class 01) only when there is nothing else to tell
    bool anyError = false;
    // This first pass tells whether any record is more than a warning, so that the second pass can
    // drop the warnings. For example, records 01004 and 23000 give one line, for 23000, while a
    // lone 01004 is still reported.
    for (const OdbcDiagnostic& d : records)
        anyError = anyError || !d.state.startsWith(QLatin1String("01"));
    QStringList lines;
    // Opening makes any failure a connection failure; otherwise a single qualifying record is
    // enough.
    bool connection = opening;
    for (const OdbcDiagnostic& d : records) {
        if (anyError && d.state.startsWith(QLatin1String("01")))
            continue;
        lines << QStringLiteral("%1 (SQLSTATE %2)").arg(d.message.trimmed(), d.state);
        connection = connection || odbcConnectionState(d.state) ||
                     (sqliteCodes && sqliteConnectionFailure(d.native));
    }
    QString message = lines.join(QLatin1Char('\n'));
    // A driver that left no record still yields a message, naming the return code.
    if (message.isEmpty())
        message = QStringLiteral("O driver ODBC não informou o motivo da falha (código de "
                                 "retorno %1).")
                      .arg(rc);
    if (opening)
        message = QStringLiteral("Falha na conexão ODBC: ") + message;
    return DbError(message, kOdbcNativeError,
                   connection ? DbError::Scope::Connection : DbError::Scope::Statement);
}

} // namespace zuk::db
