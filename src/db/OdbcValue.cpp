/*
 * Turns a QVariant declared with a field kind into the C type, SQL type and raw bytes that an ODBC
 * parameter takes, and maps the SQL type of a result column back to a field kind. odbcValue picks
 * one of two paths by style. The server path keeps each value's own kind: dates, times and
 * timestamps go as ODBC structures, and a NULL is typed by its kind. The SQLite path first
 * converts the value for its column and then sends only integers, doubles, texts or binary data.
 * For texts and binary data, the SQL type and column size are chosen later from the buffer's
 * capacity, so a long value becomes a LONG type.
 */
#include "OdbcValue.h"

#include "ValueConversion.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>

namespace zuk::db {

namespace {

// Beyond these sizes servers want the LONG types.
constexpr qsizetype kLongText = 4000;      // characters
constexpr qsizetype kLongBinary = 8000;    // bytes
// The fraction of an ODBC timestamp counts nanoseconds; these digits tell the driver that only
// microseconds are meant.
constexpr SQLSMALLINT kFractionDigits = 6; // microseconds

// Copies the object representation of a plain value, in the machine's byte order, which is how
// ODBC reads a bound C type.
template <typename T> QByteArray bytesOf(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

OdbcValue fixed(SQLSMALLINT cType, SQLSMALLINT sqlType, QByteArray bytes) {
    OdbcValue v;
    v.cType = cType;
    v.sqlType = sqlType;
    v.bytes = std::move(bytes);
    return v;
}

// Keeps the defaults SQL_C_WCHAR and SQL_WVARCHAR; the bytes are the UTF-16 units with no
// terminator, so "ab" gives 4 bytes.
OdbcValue text(const QString& s) {
    OdbcValue v;
    v.bytes = QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    return v;
}

// Text bytes go as narrow characters (SQL_C_CHAR), so the driver does not take them as UTF-16.
OdbcValue bytes(const QByteArray& b, bool isText) {
    OdbcValue v;
    v.cType = isText ? SQL_C_CHAR : SQL_C_BINARY;
    v.sqlType = isText ? SQL_VARCHAR : SQL_VARBINARY;
    v.bytes = b;
    return v;
}

OdbcValue integer(qint64 n, bool narrow) {
    // A narrow value goes as INTEGER only when it fits in 32 bits: 3000000000 still goes as
    // BIGINT.
    if (narrow && n >= std::numeric_limits<SQLINTEGER>::min() &&
        n <= std::numeric_limits<SQLINTEGER>::max())
        return fixed(SQL_C_SLONG, SQL_INTEGER, bytesOf(static_cast<SQLINTEGER>(n)));
    return fixed(SQL_C_SBIGINT, SQL_BIGINT, bytesOf(static_cast<SQLBIGINT>(n)));
}

OdbcValue date(QDate d) {
    SQL_DATE_STRUCT s{};
    s.year = static_cast<SQLSMALLINT>(d.year());
    s.month = static_cast<SQLUSMALLINT>(d.month());
    s.day = static_cast<SQLUSMALLINT>(d.day());
    return fixed(SQL_C_TYPE_DATE, SQL_TYPE_DATE, bytesOf(s));
}

OdbcValue timestamp(QDate d, QTime t, int microseconds) {
    SQL_TIMESTAMP_STRUCT s{};
    s.year = static_cast<SQLSMALLINT>(d.year());
    s.month = static_cast<SQLUSMALLINT>(d.month());
    s.day = static_cast<SQLUSMALLINT>(d.day());
    // An invalid time leaves the zeroed structure's midnight.
    if (t.isValid()) {
        s.hour = static_cast<SQLUSMALLINT>(t.hour());
        s.minute = static_cast<SQLUSMALLINT>(t.minute());
        s.second = static_cast<SQLUSMALLINT>(t.second());
        // Milliseconds and extra microseconds become nanoseconds: 250 ms and 500 µs give
        // (250*1000+500)*1000 = 250500000.
        s.fraction = static_cast<SQLUINTEGER>((t.msec() * 1000 + microseconds) * 1000);
    }
    OdbcValue v = fixed(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, bytesOf(s));
    v.digits = kFractionDigits;
    return v;
}

// A time of day: a TIME structure has no fraction, so a time with one travels as a timestamp on
// the day zero 1899-12-30, which the server turns into the column's time.
OdbcValue time(QTime t, int microseconds) {
    // For example, 10:15:30.500 goes as a timestamp, while 10:15:30 goes as a TIME structure.
    if (t.msec() != 0 || microseconds != 0)
        return timestamp(QDate(1899, 12, 30), t, microseconds);
    SQL_TIME_STRUCT s{};
    s.hour = static_cast<SQLUSMALLINT>(t.hour());
    s.minute = static_cast<SQLUSMALLINT>(t.minute());
    s.second = static_cast<SQLUSMALLINT>(t.second());
    return fixed(SQL_C_TYPE_TIME, SQL_TYPE_TIME, bytesOf(s));
}

// A date or time text declared with a date or time kind goes as the structure of its parts;
// anything else stays text, for the server to judge.
OdbcValue dateTimeText(KindFamily family, const QString& s) {
    QDate d;
    QTime t;
    int us = 0;
    // A text that does not parse is sent unchanged, untrimmed, as text.
    if (!parseDateTimeText(s.trimmed(), &d, &t, &us))
        return text(s);
    if (!d.isValid())
        return time(t, us);
    // A Date kind takes the DATE structure only when the time is absent or exactly midnight; any
    // other time keeps the timestamp, so nothing is dropped.
    if (family == KindFamily::Date && (!t.isValid() || (t == QTime(0, 0) && us == 0)))
        return date(d);
    return timestamp(d, t, us);
}

// NULL, declared with the kind's type: a server may want to know what it is not.
OdbcValue typedNull(FieldKind kind) {
    // The value only carries a type. Text kinds and unknown kinds fall to the default branch and
    // keep SQL_C_WCHAR/SQL_WVARCHAR with no bytes.
    OdbcValue v;
    switch (kindFamily(kind)) {
    case KindFamily::Integer:
        v = integer(0, true);
        break;
    case KindFamily::LargeInteger:
        v = integer(0, false);
        break;
    case KindFamily::Float:
        v = fixed(SQL_C_DOUBLE, SQL_DOUBLE, bytesOf(0.0));
        break;
    case KindFamily::Boolean:
        v = fixed(SQL_C_BIT, SQL_BIT, bytesOf(SQLCHAR(0)));
        break;
    case KindFamily::Date:
        v = date(QDate(2000, 1, 1));
        break;
    case KindFamily::Time:
        v = time(QTime(0, 0), 0);
        break;
    case KindFamily::DateTime:
        v = timestamp(QDate(2000, 1, 1), QTime(0, 0), 0);
        break;
    case KindFamily::Binary:
        v = bytes(QByteArray(), false);
        break;
    default:
        break;
    }
    v.null = true;
    return v;
}

OdbcValue serverValue(FieldKind kind, const QVariant& given) {
    // The value is first converted for its kind; a conversion that yields NULL also ends up as a
    // typed NULL.
    const QVariant v = valueForKind(kind, given);
    if (v.isNull())
        return typedNull(kind);
    const KindFamily family = kindFamily(kind);
    const int id = v.typeId();
    // A boolean goes as a BIT holding 0 or 1.
    if (id == QMetaType::Bool)
        return fixed(SQL_C_BIT, SQL_BIT, bytesOf(SQLCHAR(v.toBool() ? 1 : 0)));
    if (isIntegerType(id))
        return integer(v.toLongLong(), family != KindFamily::LargeInteger);
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fixed(SQL_C_DOUBLE, SQL_DOUBLE, bytesOf(v.toDouble()));
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QTime:
        return time(v.toTime(), 0);
    case QMetaType::QDateTime: {
        // the wall clock as given: no time zone is applied
        const QDateTime dt = v.toDateTime();
        return timestamp(dt.date(), dt.time(), 0);
    }
    case QMetaType::QByteArray:
        // Bytes are sent as narrow text for a text kind and as binary data for any other kind.
        return bytes(v.toByteArray(), isTextKind(kind));
    case QMetaType::QString:
        // A string declared with a date or time kind is parsed into a structure; any other string
        // stays UTF-16 text.
        if (family == KindFamily::Date || family == KindFamily::Time ||
            family == KindFamily::DateTime)
            return dateTimeText(family, v.toString());
        return text(v.toString());
    default:
        // Any other type goes as its neutral text.
        return text(neutralText(v));
    }
}

// As SqliteStatement binds: the value converted for its column, then stored by its type.
OdbcValue sqliteValue(FieldKind kind, const QVariant& given, Conversion conversion) {
    const QVariant v = valueForColumn(conversion, valueForKind(kind, given));
    // A NULL here carries no kind: it keeps the default wide-text types.
    if (v.isNull()) {
        OdbcValue n;
        n.null = true;
        return n;
    }
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return integer(v.toBool() ? 1 : 0, false);
    if (isIntegerType(id))
        return integer(v.toLongLong(), false);
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fixed(SQL_C_DOUBLE, SQL_DOUBLE, bytesOf(v.toDouble()));
    case QMetaType::QByteArray:
        // bytes meant for a text column, or declared as text and meant for no column, are text
        return bytes(v.toByteArray(), conversion == Conversion::Text ||
                                          (conversion == Conversion::None && isTextKind(kind)));
    case QMetaType::QString:
        return text(v.toString());
    default:
        return text(neutralText(v));
    }
}

} // namespace

bool OdbcValue::variableLength() const {
    // Only these C types take their length from the buffer; every other type has a fixed size.
    return cType == SQL_C_WCHAR || cType == SQL_C_CHAR || cType == SQL_C_BINARY;
}

// The capacity is in bytes, so wide text is counted in UTF-16 units: 10000 bytes are 5000 units,
// which is more than 4000, so SQL_WLONGVARCHAR; 8000 bytes are 4000 units, so SQL_WVARCHAR.
SQLSMALLINT OdbcValue::sqlTypeFor(qsizetype capacity) const {
    switch (cType) {
    case SQL_C_WCHAR:
        return capacity / 2 > kLongText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    case SQL_C_CHAR:
        return capacity > kLongText ? SQL_LONGVARCHAR : SQL_VARCHAR;
    case SQL_C_BINARY:
        return capacity > kLongBinary ? SQL_LONGVARBINARY : SQL_VARBINARY;
    default:
        return sqlType;
    }
}

// Texts and binary data report at least 1, so an empty buffer never declares a size of zero. A
// timestamp reports 26: the 19 characters up to the seconds, the dot and 6 fraction digits.
SQLULEN OdbcValue::columnSize(qsizetype capacity) const {
    switch (cType) {
    case SQL_C_WCHAR:
        return static_cast<SQLULEN>(qMax<qsizetype>(1, capacity / 2));
    case SQL_C_CHAR:
    case SQL_C_BINARY:
        return static_cast<SQLULEN>(qMax<qsizetype>(1, capacity));
    case SQL_C_TYPE_TIMESTAMP:
        return 20 + kFractionDigits; // "yyyy-mm-dd hh:mm:ss.ffffff"
    case SQL_C_TYPE_DATE:
        return 10;
    case SQL_C_TYPE_TIME:
        return 8;
    default:
        return 0;
    }
}

OdbcValue odbcValue(FieldKind kind, const QVariant& value, Conversion conversion,
                    OdbcValueStyle style) {
    // Only the SQLite style uses the conversion; the server path ignores it.
    return style == OdbcValueStyle::Sqlite ? sqliteValue(kind, value, conversion)
                                           : serverValue(kind, value);
}

// Both the ODBC 2 and the ODBC 3 date and time codes map to the same kinds; any type not listed
// gives ftUnknown.
FieldKind kindOfSqlType(SQLSMALLINT sqlType) {
    switch (sqlType) {
    case SQL_CHAR:
        return FieldKind::ftFixedChar;
    case SQL_VARCHAR:
        return FieldKind::ftString;
    case SQL_LONGVARCHAR:
        return FieldKind::ftMemo;
    case SQL_WCHAR:
        return FieldKind::ftFixedWideChar;
    case SQL_WVARCHAR:
        return FieldKind::ftWideString;
    case SQL_WLONGVARCHAR:
        return FieldKind::ftWideMemo;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return FieldKind::ftBCD;
    case SQL_INTEGER:
        return FieldKind::ftInteger;
    case SQL_SMALLINT:
        return FieldKind::ftSmallint;
    case SQL_TINYINT:
        return FieldKind::ftByte;
    case SQL_BIGINT:
        return FieldKind::ftLargeint;
    case SQL_BIT:
        return FieldKind::ftBoolean;
    case SQL_REAL:
        return FieldKind::ftSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return FieldKind::ftFloat;
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return FieldKind::ftDate;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return FieldKind::ftTime;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return FieldKind::ftDateTime;
    case SQL_BINARY:
        return FieldKind::ftBytes;
    case SQL_VARBINARY:
        return FieldKind::ftVarBytes;
    case SQL_LONGVARBINARY:
        return FieldKind::ftBlob;
    case SQL_GUID:
        return FieldKind::ftGuid;
    default:
        return FieldKind::ftUnknown;
    }
}

} // namespace zuk::db
