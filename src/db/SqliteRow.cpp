#include "SqliteRow.h"

#include "ValueConversion.h"

#include <QDate>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>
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

// A copied row keeps, per column, what reading it takes: the storage class and the integer, the
// real or the bytes (for a text column the text SQLite gives for it, for a binary column the
// bytes) in one buffer; `at` is where the column's entry begins.
struct OnCopy {
    const char* at;
    int type() const { return static_cast<unsigned char>(at[0]); }
    qint64 integer() const {
        qint64 v = 0;
        std::memcpy(&v, at + 1, sizeof v);
        return v;
    }
    double real() const {
        if (type() == SQLITE_INTEGER)
            return static_cast<double>(integer());
        double v = 0;
        std::memcpy(&v, at + 1, sizeof v);
        return v;
    }
    int bytes() const {
        quint32 n = 0;
        std::memcpy(&n, at + 1, sizeof n);
        return static_cast<int>(n);
    }
    const char* text() const { return at + 1 + sizeof(quint32); }
    const char* blob() const { return text(); }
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

bool digits(QByteArrayView t, int from, int count, int* value) {
    *value = 0;
    for (int i = from; i < from + count; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        *value = *value * 10 + (t[i] - '0');
    }
    return true;
}

// "yyyy-MM-dd" and "HH:mm:ss" at `from`, exactly as dateText() and timeText() write them.
bool dateAt(QByteArrayView t, int from) {
    int y = 0, m = 0, d = 0;
    return t[from + 4] == '-' && t[from + 7] == '-' && digits(t, from, 4, &y) &&
           digits(t, from + 5, 2, &m) && digits(t, from + 8, 2, &d) && y >= 1 &&
           QDate(y, m, d).isValid();
}

bool timeAt(QByteArrayView t, int from) {
    int h = 0, m = 0, s = 0;
    return t[from + 2] == ':' && t[from + 5] == ':' && digits(t, from, 2, &h) &&
           digits(t, from + 3, 2, &m) && digits(t, from + 6, 2, &s) && QTime(h, m, s).isValid();
}

// A date, a time or a date-time without fractions, read from a column of its own family, for a
// parameter of that family and a column of that family: the text the conversions would write
// for it is the text itself.
bool sameDateTimeText(SqliteRead read, FieldKind kind, Conversion conversion, QByteArrayView t) {
    const KindFamily family = kindFamily(kind);
    if (read == SqliteRead::Date && family == KindFamily::Date && conversion == Conversion::Date)
        return t.size() == 10 && dateAt(t, 0);
    if (read == SqliteRead::Time && family == KindFamily::Time && conversion == Conversion::Time)
        return t.size() == 8 && timeAt(t, 0);
    if (read == SqliteRead::DateTime && family == KindFamily::DateTime &&
        conversion == Conversion::DateTime)
        return t.size() == 19 && dateAt(t, 0) && t[10] == ' ' && timeAt(t, 11);
    return false;
}

// What SqliteStatement::bind binds for such a value, without the QVariant: the reading above
// and the conversions of the kind and the column (ValueConversion) leave these values as they
// are. So does the copy's date-time text (CopyBinding::DateTimeText) for a date or time written
// as the conversions write it.
struct AsIs {
    enum class Kind : unsigned char { No, Null, Text, Integer, Real, Blob };
    Kind kind = Kind::No;
    const char* bytes = nullptr;
    int size = 0;
    qint64 integer = 0;
    double real = 0;
};

template <typename A>
AsIs asIs(const A& a, SqliteRead read, const ParamValue& p, Conversion conversion) {
    using K = AsIs::Kind;
    AsIs v;
    const Conversion ofKind = fieldKindInfo(p.kind).conversion;
    const int type = a.type();
    if (type == SQLITE_NULL) {
        v.kind = K::Null;
        return v;
    }
    if (p.dateTimeText && type != SQLITE_TEXT)
        return v;
    switch (type) {
    case SQLITE_TEXT: {
        const char* t = a.text();
        const int n = a.bytes();
        const bool text = !p.dateTimeText && read == SqliteRead::Text && isTextKind(p.kind) &&
                          (conversion == Conversion::Text || conversion == Conversion::None);
        if (text || sameDateTimeText(read, p.kind, conversion, QByteArrayView(t, n))) {
            v.kind = K::Text;
            v.bytes = t;
            v.size = n;
        }
        return v;
    }
    case SQLITE_INTEGER:
        if ((read == SqliteRead::Int32 || read == SqliteRead::Int64) &&
            ofKind == Conversion::Integer &&
            (conversion == Conversion::Integer || conversion == Conversion::Real)) {
            v.kind = K::Integer;
            v.integer = a.integer();
            return v;
        }
        [[fallthrough]];
    case SQLITE_FLOAT:
        if (read == SqliteRead::Double && ofKind == Conversion::Real &&
            conversion == Conversion::Real) {
            v.kind = K::Real;
            v.real = a.real();
        }
        return v;
    case SQLITE_BLOB:
        if (read == SqliteRead::Bytes && ofKind == Conversion::Blob &&
            conversion == Conversion::Blob) {
            v.kind = K::Blob;
            v.bytes = a.blob();
            v.size = a.bytes();
        }
        return v;
    default:
        return v;
    }
}

int bindAsIs(const AsIs& v, sqlite3_stmt* target, int at, QByteArray* keep) {
    using K = AsIs::Kind;
    switch (v.kind) {
    case K::Null:
        return sqlite3_bind_null(target, at);
    case K::Integer:
        return sqlite3_bind_int64(target, at, v.integer);
    case K::Real:
        return sqlite3_bind_double(target, at, v.real);
    case K::Blob:
        if (v.size == 0)
            return sqlite3_bind_zeroblob(target, at, 0);
        [[fallthrough]];
    case K::Text:
        keep->resize(v.size);
        if (v.size > 0)
            std::memcpy(keep->data(), v.bytes, v.size);
        return v.kind == K::Text
                   ? sqlite3_bind_text(target, at, keep->constData(), v.size, SQLITE_STATIC)
                   : sqlite3_bind_blob(target, at, keep->constData(), v.size, SQLITE_STATIC);
    case K::No:
        break;
    }
    return SQLITE_MISUSE;
}

// Whether the column holds what binding `v` would store in it: a number by its value (a
// numeric column keeps a number as its value says, whatever it was bound as), texts and bytes
// with their storage class.
bool holdsAsIs(const AsIs& v, sqlite3_stmt* held, int column) {
    using K = AsIs::Kind;
    const int type = sqlite3_column_type(held, column);
    switch (v.kind) {
    case K::Null:
        return type == SQLITE_NULL;
    case K::Integer:
        if (type == SQLITE_INTEGER)
            return sqlite3_column_int64(held, column) == v.integer;
        return type == SQLITE_FLOAT &&
               sqlite3_column_double(held, column) == static_cast<double>(v.integer);
    case K::Real:
        return (type == SQLITE_INTEGER || type == SQLITE_FLOAT) &&
               sqlite3_column_double(held, column) == v.real;
    case K::Text:
    case K::Blob: {
        if (type != (v.kind == K::Text ? SQLITE_TEXT : SQLITE_BLOB))
            return false;
        const char* p = v.kind == K::Text
                            ? reinterpret_cast<const char*>(sqlite3_column_text(held, column))
                            : static_cast<const char*>(sqlite3_column_blob(held, column));
        return QByteArrayView(p, sqlite3_column_bytes(held, column)) ==
               QByteArrayView(v.bytes, v.size);
    }
    case K::No:
        break;
    }
    return false;
}

} // namespace

bool SqliteRow::bindTo(const ParamValue& value, Conversion conversion, sqlite3_stmt* target, int at,
                       QByteArray* keep, int* rc) const {
    const int column = value.column;
    const SqliteRead read = (*m_columns)[column].read;
    const AsIs v = m_statement ? asIs(OnColumn{m_statement, column}, read, value, conversion)
                               : asIs(OnCopy{copied(column)}, read, value, conversion);
    if (v.kind == AsIs::Kind::No)
        return false;
    if (target)
        *rc = bindAsIs(v, target, at, keep);
    return true;
}

bool SqliteRow::heldAsIs(const ParamValue& value, Conversion conversion, sqlite3_stmt* held,
                         int column, bool* same) const {
    const SqliteRead read = (*m_columns)[value.column].read;
    const AsIs v = m_statement ? asIs(OnColumn{m_statement, value.column}, read, value, conversion)
                               : asIs(OnCopy{copied(value.column)}, read, value, conversion);
    if (v.kind == AsIs::Kind::No)
        return false;
    *same = holdsAsIs(v, held, column);
    return true;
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
    std::vector<char>& buffer = row->m_copy;
    row->m_offsets.resize(n);
    buffer.resize(static_cast<size_t>(n) * (1 + sizeof(qint64)) + 256);
    size_t used = 0;
    const auto room = [&buffer, &used](size_t size) {
        if (used + size > buffer.size())
            buffer.resize(std::max(buffer.size() * 2, used + size));
        char* p = buffer.data() + used;
        used += size;
        return p;
    };
    for (int i = 0; i < n; ++i) {
        row->m_offsets[i] = static_cast<quint32>(used);
        const int type = sqlite3_column_type(statement, i);
        const SqliteRead read = (*row->m_columns)[i].read;
        const bool asBytes = read == SqliteRead::Text || read == SqliteRead::Bytes;
        if (type == SQLITE_NULL) {
            *room(1) = static_cast<char>(type);
        } else if (type == SQLITE_INTEGER && !asBytes) {
            char* p = room(1 + sizeof(qint64));
            *p = static_cast<char>(type);
            const qint64 v = sqlite3_column_int64(statement, i);
            std::memcpy(p + 1, &v, sizeof v);
        } else if (type == SQLITE_FLOAT && !asBytes) {
            char* p = room(1 + sizeof(double));
            *p = static_cast<char>(type);
            const double v = sqlite3_column_double(statement, i);
            std::memcpy(p + 1, &v, sizeof v);
        } else {
            // what the column's reading takes: a text column its text, anything else its bytes
            const bool text =
                read == SqliteRead::Text || (type == SQLITE_TEXT && read != SqliteRead::Bytes);
            const char* value =
                text ? reinterpret_cast<const char*>(sqlite3_column_text(statement, i))
                     : static_cast<const char*>(sqlite3_column_blob(statement, i));
            const auto size = static_cast<quint32>(sqlite3_column_bytes(statement, i));
            char* p = room(1 + sizeof size + size);
            *p = static_cast<char>(type);
            std::memcpy(p + 1, &size, sizeof size);
            if (size > 0)
                std::memcpy(p + 1 + sizeof size, value, size);
        }
    }
    buffer.resize(used);
    return row;
}

SqliteRow::~SqliteRow() = default;

QVariant SqliteRow::value(int column) const {
    const SqliteColumn& c = (*m_columns)[column];
    return m_statement ? readValue(OnColumn{m_statement, column}, c)
                       : readValue(OnCopy{copied(column)}, c);
}

bool SqliteRow::isNull(int column) const {
    return (m_statement ? sqlite3_column_type(m_statement, column)
                        : OnCopy{copied(column)}.type()) == SQLITE_NULL;
}

} // namespace zuk::db
