/*
 * Wraps the ODBC calls that take or return text, picking the wide UTF-16 or narrow UTF-8 function
 * by OdbcText. OdbcHandle owns one handle and frees it once: it is movable, not copyable, and a
 * moved-from handle is left null. The column-name and text-attribute helpers size their buffers,
 * retry when a name was cut short, and decode the answer through fromOdbc.
 */
#include "OdbcApi.h"

#include <QByteArray>

#include <iterator>
#include <vector>

namespace zuk::db {

namespace {

// Reinterprets the QString's own UTF-16 storage without copying, which the header's size assertion
// allows. The pointer is valid only while `text` lives unchanged, and lengths passed with it count
// UTF-16 units.
SQLWCHAR* wide(const QString& text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<QChar*>(text.constData()));
}

// Points into the byte array's storage, so the array must outlive the call it is handed to.
SQLCHAR* narrow(const QByteArray& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData()));
}

} // namespace

// When allocation fails, m_handle stays SQL_NULL_HANDLE and ok() reports false, so callers must
// check it before use.
OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type) {
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle)))
        m_handle = handle;
}

OdbcHandle::~OdbcHandle() {
    if (m_handle != SQL_NULL_HANDLE)
        SQLFreeHandle(m_type, m_handle);
}

OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept
    : m_type(other.m_type), m_handle(other.m_handle) {
    other.m_handle = SQL_NULL_HANDLE;
}

// Frees the handle already held before taking over the other's. A self-move does nothing, which
// keeps the handle from being freed while still in use.
OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept {
    if (this != &other) {
        if (m_handle != SQL_NULL_HANDLE)
            SQLFreeHandle(m_type, m_handle);
        m_type = other.m_type;
        m_handle = other.m_handle;
        other.m_handle = SQL_NULL_HANDLE;
    }
    return *this;
}

SQLRETURN odbcDriverConnect(SQLHDBC dbc, const QString& connection, OdbcText text) {
    if (text == OdbcText::Utf8) {
        // The UTF-8 copy is local, so it outlives the call; its length is passed in bytes.
        const QByteArray utf8 = connection.toUtf8();
        return SQLDriverConnect(dbc, nullptr, narrow(utf8), static_cast<SQLSMALLINT>(utf8.size()),
                                nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    }
    return SQLDriverConnectW(dbc, nullptr, wide(connection),
                             static_cast<SQLSMALLINT>(connection.size()), nullptr, 0, nullptr,
                             SQL_DRIVER_NOPROMPT);
}

SQLRETURN odbcPrepare(SQLHSTMT stmt, const QString& sql, OdbcText text) {
    if (text == OdbcText::Utf8) {
        const QByteArray utf8 = sql.toUtf8();
        return SQLPrepare(stmt, narrow(utf8), static_cast<SQLINTEGER>(utf8.size()));
    }
    return SQLPrepareW(stmt, wide(sql), static_cast<SQLINTEGER>(sql.size()));
}

SQLRETURN odbcExecDirect(SQLHSTMT stmt, const QString& sql, OdbcText text) {
    if (text == OdbcText::Utf8) {
        const QByteArray utf8 = sql.toUtf8();
        return SQLExecDirect(stmt, narrow(utf8), static_cast<SQLINTEGER>(utf8.size()));
    }
    return SQLExecDirectW(stmt, wide(sql), static_cast<SQLINTEGER>(sql.size()));
}

SQLRETURN odbcDescribeColumn(SQLHSTMT stmt, SQLUSMALLINT column, OdbcText text, QString* name,
                             SQLSMALLINT* sqlType) {
    SQLSMALLINT length = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    SQLRETURN rc;
    // a first try with room for most names, a second one with room for this one
    for (SQLSMALLINT room = 128;; room = static_cast<SQLSMALLINT>(length + 1)) {
        if (text == OdbcText::Utf8) {
            // One element beyond room gives the terminator space, and copying at most room - 1
            // characters never reads past what the driver wrote.
            std::vector<SQLCHAR> buffer(room + 1);
            rc = SQLDescribeCol(stmt, column, buffer.data(), room, &length, sqlType, &size, &digits,
                                &nullable);
            if (SQL_SUCCEEDED(rc))
                *name = fromOdbc(buffer.data(), qMin<qsizetype>(length, room - 1));
        } else {
            std::vector<SQLWCHAR> buffer(room + 1);
            rc = SQLDescribeColW(stmt, column, buffer.data(), room, &length, sqlType, &size,
                                 &digits, &nullable);
            if (SQL_SUCCEEDED(rc))
                *name = fromOdbc(buffer.data(), qMin<qsizetype>(length, room - 1));
        }
        if (!SQL_SUCCEEDED(rc) || length < room || room >= 0x7ffe)
            return rc;
    }
}

namespace {

// A short text answer of the API, in a buffer of the call's characters (lengths in bytes).
template <typename Char, typename Call> QString textAnswer(Call call) {
    // The size passed is in bytes, and the length returned is divided by the character size to
    // count characters. A wide "SQLite" returns 12 bytes, giving 6 characters. At most 255 are
    // kept, and a failed call gives an empty string.
    Char buffer[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(call(buffer, static_cast<SQLSMALLINT>(sizeof buffer), &length)))
        return QString();
    return fromOdbc(buffer, qMin<qsizetype>(length / static_cast<SQLSMALLINT>(sizeof(Char)),
                                            std::size(buffer) - 1));
}

} // namespace

QString odbcColumnText(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field, OdbcText text) {
    SQLLEN number = 0;
    if (text == OdbcText::Utf8)
        return textAnswer<SQLCHAR>([&](SQLCHAR* b, SQLSMALLINT size, SQLSMALLINT* length) {
            return SQLColAttribute(stmt, column, field, b, size, length, &number);
        });
    return textAnswer<SQLWCHAR>([&](SQLWCHAR* b, SQLSMALLINT size, SQLSMALLINT* length) {
        return SQLColAttributeW(stmt, column, field, b, size, length, &number);
    });
}

QString odbcInfo(SQLHDBC dbc, SQLUSMALLINT info, OdbcText text) {
    if (text == OdbcText::Utf8)
        return textAnswer<SQLCHAR>([&](SQLCHAR* b, SQLSMALLINT size, SQLSMALLINT* length) {
            return SQLGetInfo(dbc, info, b, size, length);
        });
    return textAnswer<SQLWCHAR>([&](SQLWCHAR* b, SQLSMALLINT size, SQLSMALLINT* length) {
        return SQLGetInfoW(dbc, info, b, size, length);
    });
}

// Copies exactly `length` UTF-16 units; no terminator is needed.
QString fromOdbc(const SQLWCHAR* text, qsizetype length) {
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// Decodes as UTF-8, the form the narrow functions carry under OdbcText::Utf8.
QString fromOdbc(const SQLCHAR* text, qsizetype length) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text), length);
}

} // namespace zuk::db
