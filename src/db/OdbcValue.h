#pragma once

#include "FieldKind.h"
#include "OdbcApi.h"

#include <QByteArray>
#include <QVariant>

namespace zuk::db {

// How a data source takes and gives values.
enum class OdbcValueStyle {
    // A server: a value travels as its own kind, dates, times and timestamps as ODBC structures
    // with their fractions, read back without any time-zone conversion.
    Server,
    // A SQLite data source (a development aid): values are stored as the embedded backend stores
    // them (converted for their column, then integers, doubles, texts or blobs; dates and times
    // as texts), and dates and times are read from their text.
    Sqlite,
};

// A value as the ODBC API takes it for a parameter.
struct OdbcValue {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLSMALLINT digits = 0; // fraction digits of a timestamp
    bool null = false;
    QByteArray bytes; // the C representation (UTF-16 for texts)

    // Texts and binary data take the size of their buffer; long ones become the LONG types.
    bool variableLength() const;
    // The column size the driver is told for a buffer of `capacity` bytes.
    SQLULEN columnSize(qsizetype capacity) const;
    SQLSMALLINT sqlTypeFor(qsizetype capacity) const;
};

// A value declared with a kind, ready for a parameter. `conversion` is the column's (SQLite data
// source only).
OdbcValue odbcValue(FieldKind kind, const QVariant& value, Conversion conversion,
                    OdbcValueStyle style);

// The data layer's kind of a column of an ODBC SQL type.
FieldKind kindOfSqlType(SQLSMALLINT sqlType);

} // namespace zuk::db
