/*
 * Runs one prepared ODBC statement: it binds parameters to marks, executes with single values or
 * with arrays, and reads rows column by column. The constructor prepares the text and maps each
 * parameter slot to the "?" marks that use it. set and bind copy each value into the slot's own
 * buffer and rebind only when the type, size or buffer changes. execute opens a cursor, describe
 * picks a read method per column, and fetch and next fill m_row through readColumn. executeBatch
 * binds column-wise arrays and turns per-row statuses into per-row errors, falling back to
 * Statement's row-by-row path when arrays cannot carry the rows. Both paths call the SQLite
 * source's beforeExecute first when there is one.
 */
#include "OdbcStatement.h"

#include "OdbcBackend.h"
#include "OdbcError.h"
#include "OdbcSqliteSource.h"
#include "ValueConversion.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <limits>

namespace zuk::db {

namespace {

// What a driver writes into no parameter status and no count when it leaves them alone.
constexpr SQLUSMALLINT kNoStatus = 0xffff;
// These sentinels are written before each array run, so a status or count still holding them after
// SQLExecute was left alone by the driver.
constexpr SQLULEN kNoCount = std::numeric_limits<SQLULEN>::max();

// Starting size of the buffer that readLong shares across columns; the buffer only grows.
constexpr qsizetype kFirstReadBuffer = 4096;

QString dateTimeTextOf(const SQL_TIMESTAMP_STRUCT& t) {
    // ODBC fractions are nanoseconds; dividing by 1000 gives six digits of microseconds, so
    // 123456789 becomes 123456.
    return QString::asprintf("%04d-%02u-%02u %02u:%02u:%02u.%06u", t.year, t.month, t.day, t.hour,
                             t.minute, t.second, t.fraction / 1000);
}

bool isDateOrTime(KindFamily family) {
    return family == KindFamily::Date || family == KindFamily::Time ||
           family == KindFamily::DateTime;
}

} // namespace

OdbcStatement::OdbcStatement(OdbcBackend& backend, Setup setup)
    : m_backend(backend), m_connection(backend.keepAlive()), m_setup(std::move(setup)),
      m_stmt(SQL_HANDLE_STMT, backend.connectionHandle()) {
    // With no statement handle to ask, the failure is read from the connection handle.
    if (!m_stmt.ok())
        m_backend.fail(SQL_HANDLE_DBC, m_backend.connectionHandle(), SQL_ERROR);
    // the text goes as it is: no escape clause of the driver's is looked for in it
    SQLSetStmtAttr(m_stmt.get(), SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    const SQLRETURN rc = odbcPrepare(m_stmt.get(), m_setup.text, m_backend.text());
    if (!SQL_SUCCEEDED(rc))
        fail(rc);
    // Slots hold the caller's parameters first, then the fixed values. For example, paramCount 2
    // with three fixed values gives slots 0 to 4, with the fixed values at 2, 3 and 4.
    const int slotCount = m_setup.paramCount + static_cast<int>(m_setup.fixedValues.size());
    m_slots.resize(slotCount);
    m_marksOf.resize(slotCount);
    // ODBC marks are 1-based, and a mark whose index is outside the slots stays unbound. One slot
    // may serve several marks: marks {0, 1, 0} give slot 0 marks 1 and 3.
    for (size_t m = 0; m < m_setup.marks.size(); ++m)
        if (m_setup.marks[m] >= 0 && m_setup.marks[m] < slotCount)
            m_marksOf[m_setup.marks[m]].push_back(static_cast<SQLUSMALLINT>(m + 1));
    // Padding with None lets bind index any caller parameter.
    m_setup.conversions.resize(m_setup.paramCount, Conversion::None);
    // Fixed values are bound here once, as text; callers bind only indexes below paramCount.
    for (int i = 0; i < m_setup.fixedValues.size(); ++i)
        set(m_setup.paramCount + i, odbcValue(FieldKind::ftString, m_setup.fixedValues[i],
                                              Conversion::None, m_setup.style));
}

OdbcStatement::~OdbcStatement() {
    closeCursor();
}

void OdbcStatement::fail(SQLRETURN rc) const {
    m_backend.fail(SQL_HANDLE_STMT, m_stmt.get(), rc);
}

// The same buffer and indicator go to every mark of the slot, so one value feeds each repeated use
// of a parameter.
void OdbcStatement::bindMarks(int slot, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize,
                              SQLSMALLINT digits, void* data, SQLLEN bufferLength,
                              SQLLEN* indicator) {
    for (SQLUSMALLINT mark : m_marksOf[slot]) {
        const SQLRETURN rc = SQLBindParameter(m_stmt.get(), mark, SQL_PARAM_INPUT, cType, sqlType,
                                              columnSize, digits, data, bufferLength, indicator);
        if (!SQL_SUCCEEDED(rc))
            fail(rc);
    }
}

void OdbcStatement::set(int index, const OdbcValue& value) {
    Slot& s = m_slots[index];
    const qsizetype size = value.bytes.size();
    // a buffer is never empty, and a growing text gets room for more than itself
    const qsizetype needed = qMax<qsizetype>(size, 2);
    // For example, a first 10-byte text gets 64 bytes, and a later 100-byte text gets max(100,
    // 128, 64) = 128. A fixed-length value gets exactly its size. A new buffer clears bound,
    // because the marks still point at the old one.
    if (needed > s.capacity) {
        const qsizetype capacity =
            value.variableLength() ? std::max<qsizetype>({needed, 2 * s.capacity, qsizetype(64)})
                                   : needed;
        s.buffer.reset(new char[capacity]);
        s.capacity = capacity;
        s.bound = false;
    }
    if (size > 0)
        std::memcpy(s.buffer.get(), value.bytes.constData(), size);
    // The indicator lives in the slot, and the driver reads it through the bound pointer, so a new
    // length needs no rebind.
    const SQLLEN indicator = value.null ? SQL_NULL_DATA : static_cast<SQLLEN>(size);
    // SQLite's driver takes a binary value's length once, at the first execution after the
    // binding: a binary value of another length is bound again
    const bool newLength =
        s.indicator != indicator && value.cType == SQL_C_BINARY && m_backend.sqliteCodes();
    s.indicator = indicator;
    // The SQL type and column size depend on the capacity, so they stay the same while values fit
    // the buffer.
    const SQLSMALLINT sqlType = value.sqlTypeFor(s.capacity);
    const SQLULEN columnSize = value.columnSize(s.capacity);
    // When nothing the driver holds has changed, only the buffer's contents and the indicator
    // moved, and no rebind is needed.
    if (s.bound && !newLength && s.cType == value.cType && s.sqlType == sqlType &&
        s.columnSize == columnSize && s.digits == value.digits)
        return;
    bindMarks(index, value.cType, sqlType, columnSize, value.digits, s.buffer.get(), s.capacity,
              &s.indicator);
    s.bound = true;
    s.cType = value.cType;
    s.sqlType = sqlType;
    s.columnSize = columnSize;
    s.digits = value.digits;
}

// The index must be below paramCount, the size of the conversion list.
void OdbcStatement::bind(int index, FieldKind kind, const QVariant& value) {
    set(index, odbcValue(kind, value, m_setup.conversions[index], m_setup.style));
}

void OdbcStatement::closeCursor() {
    // SQL_CLOSE is sent only when this object opened a cursor.
    if (!m_cursorOpen)
        return;
    m_cursorOpen = false;
    SQLFreeStmt(m_stmt.get(), SQL_CLOSE);
}

// Both execute and the end of a result come through here, clearing the row as well as the cursor.
void OdbcStatement::reset() {
    closeCursor();
    m_row.clear();
}

void OdbcStatement::beforeRun() {
    if (OdbcSqliteSource* source = m_backend.sqliteSource())
        source->beforeExecute(m_setup.readsCatalogue, m_setup.writes);
}

// Returns true when a first row is waiting. It returns false for SQL_NO_DATA and for a statement
// without a result set, whose change count goes to m_changes.
bool OdbcStatement::execute() {
    reset();
    m_changes = 0;
    // The SQLite source's file and catalogue steps run before the driver sees the statement.
    beforeRun();
    const SQLRETURN rc = SQLExecute(m_stmt.get());
    if (rc == SQL_NO_DATA) // a searched UPDATE or DELETE that found no row
        return false;
    if (!SQL_SUCCEEDED(rc))
        fail(rc);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(m_stmt.get(), &columns);
    // No columns means no result set; a count that is negative or cannot be read leaves m_changes
    // at 0.
    if (columns == 0) {
        SQLLEN count = 0;
        if (SQL_SUCCEEDED(SQLRowCount(m_stmt.get(), &count)) && count > 0)
            m_changes = static_cast<int>(count);
        return false;
    }
    m_cursorOpen = true;
    // Columns are described on the first execution, and again only when their number changes.
    if (!m_described || static_cast<int>(m_columns.size()) != columns)
        describe();
    return fetch();
}

bool OdbcStatement::next() {
    if (!m_cursorOpen)
        return false;
    return fetch();
}

void OdbcStatement::describe() {
    SQLSMALLINT count = 0;
    SQLNumResultCols(m_stmt.get(), &count);
    m_columns.assign(count, Column{});
    for (SQLSMALLINT i = 0; i < count; ++i) {
        Column& c = m_columns[i];
        SQLSMALLINT sqlType = 0;
        const SQLRETURN rc = odbcDescribeColumn(m_stmt.get(), static_cast<SQLUSMALLINT>(i + 1),
                                                m_backend.text(), &c.name, &sqlType);
        if (!SQL_SUCCEEDED(rc))
            fail(rc);
        // SQLite's driver types columns by its own reading of their declared types, and guesses
        // a type for an expression: the embedded backend goes by the declared type of a table's
        // column and knows none for an expression
        if (m_setup.style == OdbcValueStyle::Sqlite) {
            const auto n = static_cast<SQLUSMALLINT>(i + 1);
            const OdbcText text = m_backend.text();
            // A column with no table name is an expression and gets ftUnknown. Any other column
            // takes its kind from its declared type text, not from the driver's SQL type.
            c.kind = odbcColumnText(m_stmt.get(), n, SQL_DESC_TABLE_NAME, text).isEmpty()
                         ? FieldKind::ftUnknown
                         : fieldKindFromDeclaredType(
                               odbcColumnText(m_stmt.get(), n, SQL_DESC_TYPE_NAME, text));
        } else {
            c.kind = kindOfSqlType(sqlType);
        }
        // a column without a kind (an expression) is read by what the driver says it holds
        const FieldKind readAs = c.kind == FieldKind::ftUnknown ? kindOfSqlType(sqlType) : c.kind;
        switch (kindFamily(readAs)) {
        case KindFamily::Integer:
            // An expression's integer is read as 64 bits, since its width is unknown. A declared
            // integer column is read as Int32, and readColumn still widens any value outside int.
            c.read = c.kind == FieldKind::ftUnknown ? Read::Int64 : Read::Int32;
            break;
        case KindFamily::LargeInteger:
            c.read = Read::Int64;
            break;
        case KindFamily::Float:
            c.read = Read::Double;
            break;
        case KindFamily::Boolean:
            c.read = Read::Bit;
            break;
        case KindFamily::Binary:
            c.read = Read::Binary;
            break;
        // dates and timestamps of a server as ODBC structures, with their fractions; a time has
        // no fraction in its structure, so it is read from its text, as everything on SQLite
        case KindFamily::Date:
            c.read = m_setup.style == OdbcValueStyle::Server ? Read::Date : Read::Text;
            break;
        case KindFamily::DateTime:
            c.read = m_setup.style == OdbcValueStyle::Server ? Read::DateTime : Read::Text;
            break;
        // Everything else, times included, is read as wide text.
        default:
            c.read = Read::Text;
        }
    }
    m_described = true;
}

bool OdbcStatement::fetch() {
    const SQLRETURN rc = SQLFetch(m_stmt.get());
    // At the end of the result the cursor closes and the row clears, so next returns false from
    // then on.
    if (rc == SQL_NO_DATA) {
        reset();
        return false;
    }
    if (!SQL_SUCCEEDED(rc))
        fail(rc);
    m_row.resize(m_columns.size());
    // Columns are read in ascending order, which SQLGetData requires on drivers without any-order
    // support.
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_row[i] = readColumn(static_cast<int>(i));
    return true;
}

template <typename T>
bool OdbcStatement::readFixed(SQLUSMALLINT column, SQLSMALLINT cType, T* out) {
    SQLLEN indicator = 0;
    // Fixed C types ignore the buffer length, so sizeof(T) only documents the size.
    const SQLRETURN rc = SQLGetData(m_stmt.get(), column, cType, out, sizeof(T), &indicator);
    if (!SQL_SUCCEEDED(rc))
        fail(rc);
    // False on NULL; *out is then not to be used.
    return indicator != SQL_NULL_DATA;
}

std::optional<QByteArray> OdbcStatement::readLong(SQLUSMALLINT column, SQLSMALLINT cType) {
    if (m_readBuffer.empty())
        m_readBuffer.resize(kFirstReadBuffer);
    // a text piece ends with a terminator of one character; binary data has none
    const SQLLEN terminator = cType == SQL_C_WCHAR ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;
    QByteArray value(""); // an empty value is not NULL
    for (;;) {
        SQLLEN indicator = 0;
        const auto size = static_cast<SQLLEN>(m_readBuffer.size());
        const SQLRETURN rc =
            SQLGetData(m_stmt.get(), column, cType, m_readBuffer.data(), size, &indicator);
        // SQL_NO_DATA: nothing more is left for this column.
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            fail(rc);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        const SQLLEN room = size - terminator;
        // For example, take a 6000-byte text and a 4096-byte buffer. The first call fills room =
        // 4094 bytes with indicator 6000, and rest = 6000 - 4094 + 2 = 1908, so the buffer stays
        // at 4096. The second call returns the last 1906 bytes with SQL_SUCCESS.
        if (rc == SQL_SUCCESS || (indicator != SQL_NO_TOTAL && indicator <= room)) {
            value.append(m_readBuffer.data(), indicator);
            break;
        }
        value.append(m_readBuffer.data(), room);
        // the rest in one more call when its length is told
        const SQLLEN rest = indicator == SQL_NO_TOTAL ? size * 2 : indicator - room + terminator;
        // When the total is unknown, the buffer doubles on each round.
        m_readBuffer.resize(qMax<size_t>(m_readBuffer.size(), static_cast<size_t>(rest)));
    }
    return value;
}

QVariant OdbcStatement::readColumn(int index) {
    const Column& c = m_columns[index];
    const auto column = static_cast<SQLUSMALLINT>(index + 1);
    switch (c.read) {
    case Read::Text: {
        // Wide characters are taken as two-byte units, so the byte count halves into the QString
        // length. An empty value stays an empty string rather than NULL.
        const std::optional<QByteArray> units = readLong(column, SQL_C_WCHAR);
        if (!units)
            return QVariant();
        const QString text =
            units->isEmpty()
                ? QStringLiteral("")
                : QString(reinterpret_cast<const QChar*>(units->constData()), units->size() / 2);
        const KindFamily family = kindFamily(c.kind);
        // Dates and times read as text, which covers every time and everything on SQLite, get
        // their values from dateTimeColumnValue.
        return isDateOrTime(family) ? dateTimeColumnValue(family, text) : QVariant(text);
    }
    case Read::Int32:
    case Read::Int64: {
        SQLBIGINT n = 0;
        if (!readFixed(column, SQL_C_SBIGINT, &n))
            return QVariant();
        // A value outside int stays 64-bit; for example, 3000000000 in a 32-bit column comes back
        // as qlonglong.
        if (c.read == Read::Int32 && n >= std::numeric_limits<int>::min() &&
            n <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(n));
        return QVariant(qlonglong(n));
    }
    case Read::Double: {
        double d = 0;
        return readFixed(column, SQL_C_DOUBLE, &d) ? QVariant(d) : QVariant();
    }
    case Read::Bit: {
        SQLCHAR b = 0;
        return readFixed(column, SQL_C_BIT, &b) ? QVariant(b != 0) : QVariant();
    }
    case Read::Date: {
        SQL_DATE_STRUCT d{};
        if (!readFixed(column, SQL_C_TYPE_DATE, &d))
            return QVariant();
        const QDate date(d.year, d.month, d.day);
        return dateTimeColumnValue(KindFamily::Date, date, QTime(), 0,
                                   QString::asprintf("%04d-%02u-%02u", d.year, d.month, d.day));
    }
    case Read::DateTime: {
        SQL_TIMESTAMP_STRUCT t{};
        if (!readFixed(column, SQL_C_TYPE_TIMESTAMP, &t))
            return QVariant();
        // The fraction splits into QTime's milliseconds and a remainder passed on its own:
        // 123456789 ns gives 123456 µs, which is 123 ms and 456.
        const int microseconds = static_cast<int>(t.fraction / 1000);
        const QDate date(t.year, t.month, t.day);
        const QTime time(t.hour, t.minute, t.second, microseconds / 1000);
        return dateTimeColumnValue(kindFamily(c.kind), date, time, microseconds % 1000,
                                   dateTimeTextOf(t));
    }
    case Read::Binary: {
        const std::optional<QByteArray> bytes = readLong(column, SQL_C_BINARY);
        return bytes ? QVariant(*bytes) : QVariant();
    }
    }
    return QVariant();
}

BatchOutcome OdbcStatement::executeBatch(const std::vector<std::vector<ParamValue>>& rows) {
    // Fewer than two rows, no caller parameters, or fixed values send the batch down the base
    // class's row-by-row path.
    if (rows.size() < 2 || m_setup.paramCount == 0 || !m_setup.fixedValues.isEmpty())
        return Statement::executeBatch(rows);
    std::vector<std::vector<OdbcValue>> values(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (int p = 0; p < m_setup.paramCount; ++p) {
            FieldKind kind = FieldKind::ftUnknown;
            // Every row is converted first, so the array check below can compare C types per
            // parameter.
            const QVariant value = rows[r][p].resolve(&kind);
            values[r].push_back(odbcValue(kind, value, m_setup.conversions[p], m_setup.style));
        }
    // an array holds one C type: rows that disagree run one by one, and so do binary values on
    // SQLite's driver, which gives every row of an array the first row's length
    for (int p = 0; p < m_setup.paramCount; ++p) {
        // Null values are skipped. Variable-length values only need the same C type, because one
        // element width covers them all; fixed-length values also need the same SQL type.
        const OdbcValue* first = nullptr;
        for (const auto& row : values) {
            if (row[p].null)
                continue;
            if (row[p].cType == SQL_C_BINARY && m_backend.sqliteCodes())
                return Statement::executeBatch(rows);
            if (!first)
                first = &row[p];
            else if (row[p].cType != first->cType ||
                     (!row[p].variableLength() && row[p].sqlType != first->sqlType))
                return Statement::executeBatch(rows);
        }
    }
    // reset closes any open cursor before the arrays are bound.
    BatchOutcome outcome(rows.size());
    reset();
    // False only when the driver refuses the array size on the first pass; the whole batch then
    // runs row by row.
    if (!runArrays(values, &outcome))
        return Statement::executeBatch(rows);
    return outcome;
}

bool OdbcStatement::runArrays(const std::vector<std::vector<OdbcValue>>& values,
                              BatchOutcome* outcome) {
    const size_t n = values.size();
    struct Array {
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
        qsizetype element = 0;
        OdbcValue type;
    };
    // Each parameter gets one column-wise array whose elements are as wide as its widest value, at
    // least 2 bytes. For example, texts of 4, 10 and 6 bytes make 10-byte elements, with row r at
    // offset 10·r.
    std::vector<Array> arrays(m_setup.paramCount);
    for (int p = 0; p < m_setup.paramCount; ++p) {
        Array& a = arrays[p];
        a.type = values[0][p];
        for (const auto& row : values) {
            // The type comes from the first non-null row, so a NULL first row does not set it; the
            // digits take the largest of all rows.
            if (!row[p].null && a.type.null)
                a.type = row[p];
            a.element = qMax(a.element, row[p].bytes.size());
            a.type.digits = qMax(a.type.digits, row[p].digits);
        }
        a.element = qMax<qsizetype>(a.element, 2);
        a.data.assign(n * a.element, 0);
        a.indicators.resize(n);
        for (size_t r = 0; r < n; ++r) {
            const OdbcValue& v = values[r][p];
            // Elements start zero-filled, and each indicator gives its row's own length or
            // SQL_NULL_DATA.
            std::memcpy(a.data.data() + r * a.element, v.bytes.constData(), v.bytes.size());
            a.indicators[r] = v.null ? SQL_NULL_DATA : static_cast<SQLLEN>(v.bytes.size());
        }
    }
    std::vector<SQLUSMALLINT> status(n, kNoStatus);
    SQLULEN processed = kNoCount;
    SQLHSTMT stmt = m_stmt.get();
    SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_BIND_TYPE,
                   reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    // Returns the statement to one parameter set with no status pointers, and marks every slot
    // unbound so that the next set rebinds the slot buffers in place of the arrays.
    const auto leaveArrays = [&] {
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
        // the single values' buffers take the marks back at the next bind
        for (Slot& s : m_slots)
            s.bound = false;
    };
    size_t start = 0;
    // Each pass runs rows start to n-1, and after a failure the next pass begins past the rows
    // already settled.
    while (start < n) {
        const size_t count = n - start;
        SQLRETURN rc = SQLSetStmtAttr(stmt, SQL_ATTR_PARAMSET_SIZE,
                                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(count)), 0);
        if (!SQL_SUCCEEDED(rc)) {
            leaveArrays();
            if (start == 0) // a driver without arrays: the rows go one by one
                return false;
            fail(rc);
        }
        // The status pointer and the array addresses are offset by start, so the driver sees the
        // remaining rows as a batch starting at 0.
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAM_STATUS_PTR, status.data() + start, 0);
        SQLSetStmtAttr(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0);
        for (int p = 0; p < m_setup.paramCount; ++p) {
            Array& a = arrays[p];
            bindMarks(p, a.type.cType, a.type.sqlTypeFor(a.element), a.type.columnSize(a.element),
                      a.type.digits, a.data.data() + start * a.element, a.element,
                      a.indicators.data() + start);
        }
        // Statuses and count return to their sentinels, so what the driver writes in this pass can
        // be told from earlier passes.
        std::fill(status.begin() + static_cast<qsizetype>(start), status.end(), kNoStatus);
        processed = kNoCount;
        try {
            beforeRun();
        } catch (...) {
            leaveArrays();
            throw;
        }
        rc = SQLExecute(stmt);
        const bool told = std::any_of(status.begin() + static_cast<qsizetype>(start), status.end(),
                                      [](SQLUSMALLINT s) { return s != kNoStatus; });
        // read before anything else is called on the statement, which clears them
        std::vector<OdbcDiagnostic> records;
        // Diagnostics are read only after a failure, or after a warning that comes with statuses.
        if ((!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) || (told && rc == SQL_SUCCESS_WITH_INFO))
            records = odbcDiagnostics(SQL_HANDLE_STMT, stmt, m_backend.text());
        SQLFreeStmt(stmt, SQL_CLOSE);
        if ((SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) && !told)
            break; // every row ran
        const DbError general = odbcError(records, rc, m_backend.sqliteCodes());
        // A connection-level failure ends the whole batch, because no later row would fare better.
        if (general.connectionFailure()) {
            leaveArrays();
            throw general;
        }
        // the error of one row: its own records when the driver numbers them
        const auto rowError = [&](size_t row) {
            std::vector<OdbcDiagnostic> own;
            for (const OdbcDiagnostic& d : records)
                if (d.row == static_cast<qint64>(row + 1))
                    own.push_back(d);
            // Records are matched by 1-based position within this pass, so the fourth row of a
            // pass starting at 10 matches row 4. A row without its own records gets the general
            // error.
            return own.empty() ? general : odbcError(own, rc, m_backend.sqliteCodes());
        };
        // With statuses, each error row gets its error, and the next pass starts at the first row
        // left unused or unmarked. When there is none, next stays n and the loop ends.
        if (told) {
            size_t next = n;
            for (size_t i = 0; i < count; ++i) {
                const SQLUSMALLINT s = status[start + i];
                if (s == SQL_PARAM_ERROR || s == SQL_PARAM_DIAG_UNAVAILABLE)
                    (*outcome)[start + i] = rowError(i);
                else if ((s == SQL_PARAM_UNUSED || s == kNoStatus) && next == n)
                    next = start + i;
            }
            start = next;
            continue;
        }
        // A driver that leaves the statuses alone (SQLite's) stops at the first refused row
        // and counts the rows it ran before it.
        const size_t ran = processed == kNoCount ? 0 : qMin<size_t>(processed, count - 1);
        (*outcome)[start + ran] = general;
        // For example, in a 5-row pass refused at its third row, processed 2 gives ran 2, so row
        // start+2 takes the error and the next pass begins at start+3. An unwritten count blames
        // the pass's first row.
        start += ran + 1;
    }
    leaveArrays();
    return true;
}

} // namespace zuk::db
