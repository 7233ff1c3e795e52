#include "SqliteStatement.h"

#include "SqliteBackend.h"

#include <QStringDecoder>

#include <limits>
#include <sqlite3.h>

namespace zuk::db {

namespace {

// QString::fromUtf8 drops a leading byte-order mark: a text that begins with one comes back
// whole, as the database holds it.
QString fromUtf8(QByteArrayView bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString utf8Text(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return fromUtf8(QByteArrayView(p, sqlite3_column_bytes(s, i)));
}

// The value of a text column. Bytes that are not valid UTF-8 (left by an old import in another
// encoding) come as they are, a QByteArray: a QString would replace them with U+FFFD, and the
// value could neither be written back unchanged nor find its row as a key.
QVariant textValue(sqlite3_stmt* s, int i) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                               sqlite3_column_bytes(s, i));
    if (bytes.isValidUtf8())
        return QVariant(fromUtf8(bytes));
    return QVariant(bytes.toByteArray());
}

QVariant integerValue(qint64 v, bool narrow) {
    if (narrow && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(static_cast<int>(v));
    return QVariant(qlonglong(v));
}

} // namespace

SqliteStatement::SqliteStatement(SqliteBackend& backend, sqlite3_stmt* statement, Setup setup)
    : m_backend(backend), m_statement(statement), m_setup(std::move(setup)),
      m_bound(m_setup.conversions.size()), m_writes(!sqlite3_stmt_readonly(statement)) {
    const int n = sqlite3_column_count(m_statement);
    m_columns.resize(n);
    for (int i = 0; i < n; ++i) {
        Column& c = m_columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(m_statement, i));
        const char* declared = sqlite3_column_decltype(m_statement, i);
        c.kind = declared ? fieldKindFromDeclaredType(QString::fromUtf8(declared))
                          : FieldKind::ftUnknown;
        if (isTextKind(c.kind))
            c.read = Read::Text;
        else if (kindFamily(c.kind) == KindFamily::Integer)
            c.read = Read::Int32;
        else if (c.kind == FieldKind::ftBoolean)
            c.read = Read::Bool;
        else if (c.kind == FieldKind::ftDate)
            c.read = Read::Date;
        else if (c.kind == FieldKind::ftTime)
            c.read = Read::Time;
        else
            switch (conversionForColumn(c.kind)) {
            case Conversion::Integer:
                c.read = Read::Int64;
                break;
            case Conversion::Real:
                c.read = Read::Double;
                break;
            case Conversion::DateTime:
                c.read = Read::DateTime;
                break;
            case Conversion::Blob:
                c.read = Read::Bytes;
                break;
            default:
                c.read = Read::Storage;
            }
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::reset() {
    // A statement that has not run since its last reset has nothing to undo; queries reset
    // before and after every execution, and this runs for every copied row.
    if (!m_stepped)
        return;
    m_stepped = false;
    sqlite3_reset(m_statement); // the code repeats the last step's failure, already reported
}

void SqliteStatement::bind(int index, FieldKind kind, const QVariant& value) {
    const Conversion conversion = m_setup.conversions[index];
    const QVariant v = valueForColumn(conversion, valueForKind(kind, value));
    const int at = index + 1;
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(m_statement, at);
        break;
    case QMetaType::Bool:
        rc = sqlite3_bind_int(m_statement, at, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        rc = sqlite3_bind_int64(m_statement, at, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_statement, at, v.toDouble());
        break;
    case QMetaType::QByteArray:
        m_bound[index] = v.toByteArray();
        // bytes meant for a text column, or declared as text and meant for no column, travel as
        // text, unchanged (a text that is not valid UTF-8 is carried as its bytes)
        if (conversion == Conversion::Text || (conversion == Conversion::None && isTextKind(kind)))
            rc = sqlite3_bind_text(m_statement, at, m_bound[index].constData(),
                                   static_cast<int>(m_bound[index].size()), SQLITE_STATIC);
        else if (m_bound[index].isEmpty())
            rc = sqlite3_bind_zeroblob(m_statement, at, 0);
        else
            rc = sqlite3_bind_blob(m_statement, at, m_bound[index].constData(),
                                   static_cast<int>(m_bound[index].size()), SQLITE_STATIC);
        break;
    default:
        // texts, and dates or other values with no column to convert them for
        m_bound[index] =
            (v.typeId() == QMetaType::QString ? v.toString() : neutralText(v)).toUtf8();
        rc = sqlite3_bind_text(m_statement, at, m_bound[index].constData(),
                               static_cast<int>(m_bound[index].size()), SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK)
        throwSqliteError(sqlite3_db_handle(m_statement));
}

bool SqliteStatement::step() {
    m_stepped = true;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3* db = sqlite3_db_handle(m_statement);
    // keep the message before reset() can touch it
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    reset();
    throwSqliteError(rc, message);
}

bool SqliteStatement::execute() {
    if (m_setup.readsCatalogue)
        m_backend.refreshCatalogue();
    m_changes = 0;
    if (m_writes)
        m_backend.checkFileInPlace();
    const bool row = step();
    if (m_setup.countsChanges && !row)
        m_changes = sqlite3_changes(sqlite3_db_handle(m_statement));
    return row;
}

bool SqliteStatement::next() {
    return step();
}

const QString& SqliteStatement::columnName(int index) const {
    return m_columns[index].name;
}

FieldKind SqliteStatement::columnKind(int index) const {
    return m_columns[index].kind;
}

QVariant SqliteStatement::storageValue(int i, int type) const {
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, i));
    case SQLITE_TEXT:
        return QVariant(utf8Text(m_statement, i));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_statement, i)));
    }
    default:
        return QVariant();
    }
}

QVariant SqliteStatement::value(int i) const {
    const int type = sqlite3_column_type(m_statement, i);
    if (type == SQLITE_NULL)
        return QVariant();
    const Read read = m_columns[i].read;
    switch (read) {
    case Read::Storage:
        break;
    case Read::Text:
        return textValue(m_statement, i);
    case Read::Bytes: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_statement, i)));
    }
    case Read::Int32:
    case Read::Int64: {
        const bool narrow = read == Read::Int32;
        if (type == SQLITE_INTEGER)
            return integerValue(sqlite3_column_int64(m_statement, i), narrow);
        if (type == SQLITE_TEXT) {
            bool ok = false;
            const qlonglong n = utf8Text(m_statement, i).toLongLong(&ok);
            if (ok)
                return integerValue(n, narrow);
        }
        break;
    }
    case Read::Bool:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(m_statement, i) != 0);
        if (type == SQLITE_TEXT) {
            const int b = bitFromText(utf8Text(m_statement, i).trimmed());
            if (b >= 0)
                return QVariant(b == 1);
        }
        break;
    case Read::Double:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(m_statement, i));
        if (type == SQLITE_TEXT) {
            bool ok = false;
            const double d = utf8Text(m_statement, i).toDouble(&ok);
            if (ok)
                return QVariant(d);
        }
        break;
    case Read::Date:
    case Read::Time:
    case Read::DateTime:
        if (type != SQLITE_TEXT)
            break;
        return dateTimeColumnValue(kindFamily(m_columns[i].kind), utf8Text(m_statement, i));
    }
    return storageValue(i, type);
}

} // namespace zuk::db
