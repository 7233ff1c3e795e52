/*
 * Wraps one prepared sqlite3_stmt. Construction reads each result column's declared type into a
 * SqliteColumns list, which is shared with the current-row object and with every copied row.
 * bind() converts a value for its parameter and picks the matching sqlite3_bind call. Texts and
 * blobs are bound without copying, so their bytes are kept in m_bound. execute() refreshes the
 * catalogue and checks the file where needed, then steps; next() only steps, and reset() undoes a
 * step. holds() mirrors bind() to tell whether a column already stores what binding would store.
 * Values taken from another SQLite row go through SqliteRow::bindTo/heldAsIs when possible, and
 * otherwise through the resolving path of Statement.
 */
#include "SqliteStatement.h"

#include "SqliteBackend.h"

#include <sqlite3.h>

namespace zuk::db {

namespace {

// A column with no declared type, such as an expression, gets ftUnknown and is read by whatever
// conversionForColumn gives for that kind.
SqliteColumns columnsOf(sqlite3_stmt* statement) {
    const int n = sqlite3_column_count(statement);
    SqliteColumns columns(n);
    for (int i = 0; i < n; ++i) {
        SqliteColumn& c = columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(statement, i));
        const char* declared = sqlite3_column_decltype(statement, i);
        c.kind = declared ? fieldKindFromDeclaredType(QString::fromUtf8(declared))
                          : FieldKind::ftUnknown;
        // The explicit kinds are tested before the conversion switch. So an integer-family kind
        // reads as Int32, while other kinds whose conversion is Integer read as Int64.
        if (isTextKind(c.kind))
            c.read = SqliteRead::Text;
        else if (kindFamily(c.kind) == KindFamily::Integer)
            c.read = SqliteRead::Int32;
        else if (c.kind == FieldKind::ftBoolean)
            c.read = SqliteRead::Bool;
        else if (c.kind == FieldKind::ftDate)
            c.read = SqliteRead::Date;
        else if (c.kind == FieldKind::ftTime)
            c.read = SqliteRead::Time;
        else
            switch (conversionForColumn(c.kind)) {
            case Conversion::Integer:
                c.read = SqliteRead::Int64;
                break;
            case Conversion::Real:
                c.read = SqliteRead::Double;
                break;
            case Conversion::DateTime:
                c.read = SqliteRead::DateTime;
                break;
            case Conversion::Blob:
                c.read = SqliteRead::Bytes;
                break;
            default:
                c.read = SqliteRead::Storage;
            }
    }
    return columns;
}

// The Qt types bind() binds as a 64-bit integer (an unsigned 64-bit one goes as its text).
bool boundAsInteger(int type) {
    // ULong is excluded along with ULongLong, so both fall through to the text branch of bind().
    return isIntegerType(type) && type != QMetaType::ULongLong && type != QMetaType::ULong;
}

} // namespace

// This relies on the header's declaration order: m_setup is set before m_bound is sized from it,
// and m_columns before m_currentRow takes it.
SqliteStatement::SqliteStatement(SqliteBackend& backend, sqlite3_stmt* statement, Setup setup)
    : m_backend(backend), m_statement(statement), m_setup(std::move(setup)),
      m_columns(std::make_shared<const SqliteColumns>(columnsOf(statement))),
      m_currentRow(statement, m_columns), m_bound(m_setup.conversions.size()),
      m_writes(!sqlite3_stmt_readonly(statement)) {}

// SQLite may read the SQLITE_STATIC buffers in m_bound until now. Those members are destroyed only
// after this body, so they outlive the finalize.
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

// index is 0-based, while SQLite parameters are 1-based. The value is first shaped by its declared
// kind, then by the conversion settled for the parameter.
void SqliteStatement::bind(int index, FieldKind kind, const QVariant& value) {
    const Conversion conversion = m_setup.conversions[index];
    const QVariant v = valueForColumn(conversion, valueForKind(kind, value));
    const int at = index + 1;
    int rc = SQLITE_OK;
    if (boundAsInteger(v.typeId())) {
        rc = sqlite3_bind_int64(m_statement, at, v.toLongLong());
        if (rc != SQLITE_OK)
            throwSqliteError(sqlite3_db_handle(m_statement));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(m_statement, at);
        break;
    case QMetaType::Bool:
        // Stored as integer 0 or 1.
        rc = sqlite3_bind_int(m_statement, at, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_statement, at, v.toDouble());
        break;
    // SQLITE_STATIC makes SQLite use the buffer without copying it. The bytes therefore live in
    // m_bound[index], and rebinding the same index replaces the old ones. Empty bytes meant as
    // binary are bound as a zero-length blob.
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
    // For example, a date with no column conversion is written by neutralText and then bound as
    // UTF-8 text.
    default:
        // texts, and dates or other values with no column to convert them for
        m_bound[index] =
            (v.typeId() == QMetaType::QString ? v.toString() : neutralText(v)).toUtf8();
        rc = sqlite3_bind_text(m_statement, at, m_bound[index].constData(),
                               static_cast<int>(m_bound[index].size()), SQLITE_STATIC);
        break;
    }
    // A single check covers every branch of the switch.
    if (rc != SQLITE_OK)
        throwSqliteError(sqlite3_db_handle(m_statement));
}

// m_stepped is set before stepping, so even a failed step is reset later.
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
    // The reset leaves the statement ready to be bound and run again after the throw.
    reset();
    throwSqliteError(rc, message);
}

// The catalogue is refreshed before the step, so a statement reading SYS sees the schema as it is
// now.
bool SqliteStatement::execute() {
    if (m_setup.readsCatalogue)
        m_backend.refreshCatalogue();
    // Zeroed first, so a query, a statement that doesn't count, or a failed run reports 0 changes.
    m_changes = 0;
    // inside a transaction nothing is kept before the commit, which checks for itself
    if (m_writes && !m_backend.inTransaction())
        m_backend.checkFileInPlace();
    const bool row = step();
    // Changes are read only when the step ended without a row, meaning the statement ran to
    // completion.
    if (m_setup.countsChanges && !row)
        m_changes = sqlite3_changes(sqlite3_db_handle(m_statement));
    return row;
}

// Unlike execute(), this does no catalogue refresh and no file check.
bool SqliteStatement::next() {
    return step();
}

const QString& SqliteStatement::columnName(int index) const {
    return (*m_columns)[index].name;
}

FieldKind SqliteStatement::columnKind(int index) const {
    return (*m_columns)[index].kind;
}

QVariant SqliteStatement::value(int index) const {
    return sqliteColumnValue(m_statement, index, (*m_columns)[index]);
}

bool SqliteStatement::isNull(int index) const {
    return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

// The conversion here comes from the result column's kind, not from a parameter. Example: int 5
// against a REAL column is numeric, so a stored FLOAT 5.0 compares as doubles and matches. The
// same value against a text column is refused, because an integer binds as INTEGER.
bool SqliteStatement::holds(int index, FieldKind kind, const QVariant& value) const {
    const Conversion conversion = conversionForColumn((*m_columns)[index].kind);
    const QVariant v = valueForColumn(conversion, valueForKind(kind, value));
    const int stored = sqlite3_column_type(m_statement, index);
    // the storage class and value bind() would give it, as in bind()
    const int type = v.typeId();
    if (type == QMetaType::UnknownType || type == QMetaType::Nullptr)
        return stored == SQLITE_NULL;
    if (boundAsInteger(type) || isFloatType(type) || type == QMetaType::Bool) {
        if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT)
            return false;
        const bool real = isFloatType(type);
        // a numeric column stores a number as its value says, whatever it was bound as
        const bool numeric = conversion == Conversion::Integer || conversion == Conversion::Real ||
                             conversion == Conversion::Bit;
        if (!numeric && real != (stored == SQLITE_FLOAT))
            return false;
        if (!real && stored == SQLITE_INTEGER)
            return (type == QMetaType::Bool ? qint64(v.toBool()) : v.toLongLong()) ==
                   sqlite3_column_int64(m_statement, index);
        return v.toDouble() == sqlite3_column_double(m_statement, index);
    }
    // Anything that isn't null or a number binds as bytes, so it is compared as bytes, as bind()
    // would store them.
    QByteArray bytes;
    bool text = true;
    if (v.typeId() == QMetaType::QByteArray) {
        bytes = v.toByteArray();
        text =
            conversion == Conversion::Text || (conversion == Conversion::None && isTextKind(kind));
    } else {
        bytes = (v.typeId() == QMetaType::QString ? v.toString() : neutralText(v)).toUtf8();
    }
    // The storage class must match the one bind() would choose: text versus blob.
    if (stored != (text ? SQLITE_TEXT : SQLITE_BLOB))
        return false;
    const char* p = text ? reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index))
                         : static_cast<const char*>(sqlite3_column_blob(m_statement, index));
    // Only the stored bytes count, sqlite3_column_bytes long, so the comparison is exact.
    return QByteArrayView(p, sqlite3_column_bytes(m_statement, index)) == bytes;
}

// An answer comes only for a value taken from a SqliteRow that heldAsIs can judge. nullopt tells
// the caller to compare the resolved value instead.
std::optional<bool> SqliteStatement::holdsAsIs(int index, const ParamValue& value) const {
    const SqliteRow* row = value.row ? value.row->sqlite() : nullptr;
    bool same = false;
    if (row && row->heldAsIs(value, conversionForColumn((*m_columns)[index].kind), m_statement,
                             index, &same))
        return same;
    return std::nullopt;
}

// The fallback resolves the value and then calls the virtual holds(index, kind, value), which here
// is this class's override.
bool SqliteStatement::holds(int index, const ParamValue& value) const {
    if (const std::optional<bool> same = holdsAsIs(index, value))
        return *same;
    return Statement::holds(index, value);
}

// The copy shares m_columns, so it reads its values by the same column rules.
std::unique_ptr<Row> SqliteStatement::copyRow() const {
    return SqliteRow::copyOf(m_statement, m_columns);
}

// bindTo keeps the bound bytes in m_bound[index]. When it returns false it binds nothing, and the
// value is resolved and bound through bind() instead.
void SqliteStatement::bindParam(int index, const ParamValue& value) {
    if (const SqliteRow* row = value.row ? value.row->sqlite() : nullptr) {
        int rc = SQLITE_OK;
        if (row->bindTo(value, m_setup.conversions[index], m_statement, index + 1, &m_bound[index],
                        &rc)) {
            // rc means something only when bindTo actually bound a value.
            if (rc != SQLITE_OK)
                throwSqliteError(sqlite3_db_handle(m_statement));
            return;
        }
    }
    Statement::bindParam(index, value);
}

// With no target, bindTo only answers and binds nothing.
bool SqliteStatement::bindsAsIs(int index, const ParamValue& value) const {
    const SqliteRow* row = value.row ? value.row->sqlite() : nullptr;
    return row && row->bindTo(value, m_setup.conversions[index], nullptr, 0, nullptr, nullptr);
}

} // namespace zuk::db
