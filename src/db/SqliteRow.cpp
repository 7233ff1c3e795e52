#include "SqliteRow.h"

#include "ValueConversion.h"

#include <QStringDecoder>

#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace zuk::db {

namespace {

// A column of a statement's current row, or a value of its own: the same reading for both.
struct OnColumn {
    sqlite3_stmt* s;
    int i;
    int type() const { return sqlite3_column_type(s, i); }
    const char* text() const { return reinterpret_cast<const char*>(sqlite3_column_text(s, i)); }
    const char* blob() const { return static_cast<const char*>(sqlite3_column_blob(s, i)); }
    int bytes() const { return sqlite3_column_bytes(s, i); } // after text() or blob()
    qint64 integer() const { return sqlite3_column_int64(s, i); }
    double real() const { return sqlite3_column_double(s, i); }
};

struct OnValue {
    sqlite3_value* v;
    int type() const { return sqlite3_value_type(v); }
    const char* text() const { return reinterpret_cast<const char*>(sqlite3_value_text(v)); }
    const char* blob() const { return static_cast<const char*>(sqlite3_value_blob(v)); }
    int bytes() const { return sqlite3_value_bytes(v); }
    qint64 integer() const { return sqlite3_value_int64(v); }
    double real() const { return sqlite3_value_double(v); }
};

// QString::fromUtf8 drops a leading byte-order mark: a text that begins with one comes back
// whole, as the database holds it.
QString fromUtf8(QByteArrayView bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

template <typename A> QString utf8Text(const A& a) {
    const char* p = a.text();
    return fromUtf8(QByteArrayView(p, a.bytes()));
}

// The value of a text column. Bytes that are not valid UTF-8 (left by an old import in another
// encoding) come as they are, a QByteArray: a QString would replace them with U+FFFD, and the
// value could neither be written back unchanged nor find its row as a key.
template <typename A> QVariant textValue(const A& a) {
    const char* p = a.text();
    const QByteArrayView bytes(p, a.bytes());
    if (bytes.isValidUtf8())
        return QVariant(fromUtf8(bytes));
    return QVariant(bytes.toByteArray());
}

template <typename A> QVariant bytesValue(const A& a) {
    const char* p = a.blob();
    return QVariant(QByteArray(p, a.bytes()));
}

QVariant integerValue(qint64 v, bool narrow) {
    if (narrow && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(static_cast<int>(v));
    return QVariant(qlonglong(v));
}

template <typename A> QVariant storageValue(const A& a, int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(a.integer()));
    case SQLITE_FLOAT:
        return QVariant(a.real());
    case SQLITE_TEXT:
        return QVariant(utf8Text(a));
    case SQLITE_BLOB:
        return bytesValue(a);
    default:
        return QVariant();
    }
}

template <typename A> QVariant readValue(const A& a, const SqliteColumn& c) {
    const int type = a.type();
    if (type == SQLITE_NULL)
        return QVariant();
    switch (c.read) {
    case SqliteRead::Storage:
        break;
    case SqliteRead::Text:
        return textValue(a);
    case SqliteRead::Bytes:
        return bytesValue(a);
    case SqliteRead::Int32:
    case SqliteRead::Int64: {
        const bool narrow = c.read == SqliteRead::Int32;
        if (type == SQLITE_INTEGER)
            return integerValue(a.integer(), narrow);
        if (type == SQLITE_TEXT) {
            bool ok = false;
            const qlonglong n = utf8Text(a).toLongLong(&ok);
            if (ok)
                return integerValue(n, narrow);
        }
        break;
    }
    case SqliteRead::Bool:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return QVariant(a.real() != 0);
        if (type == SQLITE_TEXT) {
            const int b = bitFromText(utf8Text(a).trimmed());
            if (b >= 0)
                return QVariant(b == 1);
        }
        break;
    case SqliteRead::Double:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return QVariant(a.real());
        if (type == SQLITE_TEXT) {
            bool ok = false;
            const double d = utf8Text(a).toDouble(&ok);
            if (ok)
                return QVariant(d);
        }
        break;
    case SqliteRead::Date:
    case SqliteRead::Time:
    case SqliteRead::DateTime:
        if (type != SQLITE_TEXT)
            break;
        return dateTimeColumnValue(kindFamily(c.kind), utf8Text(a));
    }
    return storageValue(a, type);
}

// What SqliteStatement::bind binds for such a value, bound without the QVariant: the reading
// above and the conversions of the kind and the column (ValueConversion) leave these values as
// they are.
template <typename A>
bool bindSame(const A& a, SqliteRead read, sqlite3_stmt* target, int at, FieldKind kind,
              Conversion conversion, QByteArray& keep, int* rc) {
    const Conversion ofKind = fieldKindInfo(kind).conversion;
    switch (a.type()) {
    case SQLITE_NULL:
        *rc = sqlite3_bind_null(target, at);
        return true;
    case SQLITE_TEXT: {
        if (read != SqliteRead::Text || !isTextKind(kind) ||
            (conversion != Conversion::Text && conversion != Conversion::None))
            return false;
        const char* p = a.text();
        const int n = a.bytes();
        keep.resize(n);
        if (n > 0)
            std::memcpy(keep.data(), p, n);
        *rc = sqlite3_bind_text(target, at, keep.constData(), n, SQLITE_STATIC);
        return true;
    }
    case SQLITE_INTEGER:
        if ((read == SqliteRead::Int32 || read == SqliteRead::Int64) &&
            ofKind == Conversion::Integer &&
            (conversion == Conversion::Integer || conversion == Conversion::Real)) {
            *rc = sqlite3_bind_int64(target, at, a.integer());
            return true;
        }
        [[fallthrough]];
    case SQLITE_FLOAT:
        if (read == SqliteRead::Double && ofKind == Conversion::Real &&
            conversion == Conversion::Real) {
            *rc = sqlite3_bind_double(target, at, a.real());
            return true;
        }
        return false;
    case SQLITE_BLOB: {
        if (read != SqliteRead::Bytes || ofKind != Conversion::Blob ||
            conversion != Conversion::Blob)
            return false;
        const char* p = a.blob();
        const int n = a.bytes();
        if (n == 0) {
            *rc = sqlite3_bind_zeroblob(target, at, 0);
            return true;
        }
        keep.resize(n);
        std::memcpy(keep.data(), p, n);
        *rc = sqlite3_bind_blob(target, at, keep.constData(), n, SQLITE_STATIC);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool SqliteRow::bindTo(int column, sqlite3_stmt* target, int at, FieldKind kind,
                       Conversion conversion, QByteArray& keep, int* rc) const {
    const SqliteRead read = (*m_columns)[column].read;
    return m_statement
               ? bindSame(OnColumn{m_statement, column}, read, target, at, kind, conversion, keep,
                          rc)
               : bindSame(OnValue{m_values[column]}, read, target, at, kind, conversion, keep, rc);
}

QVariant sqliteColumnValue(sqlite3_stmt* statement, int column, const SqliteColumn& c) {
    return readValue(OnColumn{statement, column}, c);
}

SqliteRow::SqliteRow(sqlite3_stmt* statement, std::shared_ptr<const SqliteColumns> columns)
    : m_statement(statement), m_columns(std::move(columns)) {}

std::unique_ptr<SqliteRow> SqliteRow::copyOf(sqlite3_stmt* statement,
                                             std::shared_ptr<const SqliteColumns> columns) {
    std::unique_ptr<SqliteRow> row(new SqliteRow(std::move(columns)));
    const int n = static_cast<int>(row->m_columns->size());
    row->m_values.reserve(n);
    for (int i = 0; i < n; ++i) {
        sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(statement, i));
        if (!v)
            throw std::bad_alloc();
        row->m_values.push_back(v);
    }
    return row;
}

SqliteRow::~SqliteRow() {
    for (sqlite3_value* v : m_values)
        sqlite3_value_free(v);
}

QVariant SqliteRow::value(int column) const {
    const SqliteColumn& c = (*m_columns)[column];
    return m_statement ? readValue(OnColumn{m_statement, column}, c)
                       : readValue(OnValue{m_values[column]}, c);
}

bool SqliteRow::isNull(int column) const {
    return (m_statement ? sqlite3_column_type(m_statement, column)
                        : sqlite3_value_type(m_values[column])) == SQLITE_NULL;
}

} // namespace zuk::db
