#pragma once

// The ODBC API: unixODBC's headers on Linux, the system's on Windows (which need windows.h).
#ifdef _WIN32
#include <windows.h>
#endif
#include <QString>

#include <sql.h>
#include <sqlext.h>

namespace zuk::db {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "wide ODBC text is UTF-16");

// How texts (statements, messages, names) cross the ODBC API: as UTF-16 through the wide
// functions, or as UTF-8 through the narrow ones for a driver that has no wide functions and
// speaks UTF-8 itself (the SQLite driver): the driver manager would otherwise narrow the text to
// its own code page and lose what lies outside it. Values of parameters and columns are wide in
// both cases.
enum class OdbcText { Wide, Utf8 };

// One ODBC handle, freed when its owner goes. Children go before their parent.
class OdbcHandle {
public:
    OdbcHandle() = default;
    // Allocates a handle of the type under `parent`; false from ok() when that failed.
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle();
    OdbcHandle(OdbcHandle&& other) noexcept;
    OdbcHandle& operator=(OdbcHandle&& other) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    bool ok() const { return m_handle != SQL_NULL_HANDLE; }
    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT type() const { return m_type; }

private:
    SQLSMALLINT m_type = 0;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

SQLRETURN odbcDriverConnect(SQLHDBC dbc, const QString& connection, OdbcText text);
SQLRETURN odbcPrepare(SQLHSTMT stmt, const QString& sql, OdbcText text);
SQLRETURN odbcExecDirect(SQLHSTMT stmt, const QString& sql, OdbcText text);
// The name and SQL type of a result column (1-based).
SQLRETURN odbcDescribeColumn(SQLHSTMT stmt, SQLUSMALLINT column, OdbcText text, QString* name,
                             SQLSMALLINT* sqlType);
// A text attribute of a result column (SQL_DESC_TYPE_NAME, SQL_DESC_TABLE_NAME...); empty when
// the driver gives none.
QString odbcColumnText(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field, OdbcText text);
// A text answer of SQLGetInfo; empty when the driver gives none.
QString odbcInfo(SQLHDBC dbc, SQLUSMALLINT info, OdbcText text);

// Texts from UTF-16 units or UTF-8 bytes as the API hands them out.
QString fromOdbc(const SQLWCHAR* text, qsizetype length);
QString fromOdbc(const SQLCHAR* text, qsizetype length);

} // namespace zuk::db
