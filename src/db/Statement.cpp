/*
 * Default behaviour shared by every backend's statements. A row-sourced parameter is resolved to a
 * QVariant and its declared kind, then passed to the backend's bind() or holds(). currentRow()
 * lazily builds a view that reads through the statement, and copyRow() snapshots the row's values.
 * executeBatch() runs the rows one at a time and records each refused row, stopping only on a
 * connection failure.
 */
#include "Statement.h"

#include "ValueConversion.h"

namespace zuk::db {

// declared must be non-null, since both paths write through it.
QVariant ParamValue::resolve(FieldKind* declared) const {
    if (dateTimeText)
        throw DbError(QStringLiteral("Um valor de data e hora de uma linha só pode ser ligado "
                                     "como está: o comando não o liga assim"));
    if (!row) {
        *declared = kind;
        return value;
    }
    QVariant v = row->value(column);
    *declared = v.isNull() ? kindIfNull : kind;
    return v;
}

void Statement::bindParam(int index, const ParamValue& value) {
    FieldKind kind = FieldKind::ftUnknown;
    const QVariant v = value.resolve(&kind);
    bind(index, kind, v);
}

namespace {

// The current row of a statement without a row of its own: its values, read when asked for.
class StatementRow : public Row {
public:
    explicit StatementRow(const Statement& statement) : m_statement(statement) {}
    QVariant value(int column) const override { return m_statement.value(column); }
    bool isNull(int column) const override { return m_statement.isNull(column); }

private:
    const Statement& m_statement;
};

} // namespace

// Both sides pass through the same conversion as an assignment to a column of this kind.
// sameAssignedValue then compares the converted value with what the column reads back.
bool Statement::holds(int index, FieldKind kind, const QVariant& value) const {
    const Conversion conversion = conversionForColumn(columnKind(index));
    return sameAssignedValue(valueForColumn(conversion, valueForKind(kind, value)),
                             this->value(index), conversion);
}

bool Statement::holds(int index, const ParamValue& value) const {
    FieldKind kind = FieldKind::ftUnknown;
    const QVariant v = value.resolve(&kind);
    return holds(index, kind, v);
}

// Built on the first call and kept. It reads through the statement, so it always reflects whatever
// row the statement is on.
const Row& Statement::currentRow() const {
    if (!m_currentRow)
        m_currentRow = std::make_unique<StatementRow>(*this);
    return *m_currentRow;
}

std::unique_ptr<Row> Statement::copyRow() const {
    std::vector<QVariant> values(columnCount());
    for (int i = 0; i < columnCount(); ++i)
        values[i] = value(i);
    return std::make_unique<ValuesRow>(std::move(values));
}

// Each row is reset and bound before it runs. Bind errors are raised outside the try, so they are
// thrown instead of recorded. The entry of a row that ran stays empty. The final reset clears the
// last row's result.
BatchOutcome Statement::executeBatch(const std::vector<std::vector<ParamValue>>& rows) {
    BatchOutcome outcome(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        reset();
        for (size_t p = 0; p < rows[r].size(); ++p)
            bindParam(static_cast<int>(p), rows[r][p]);
        try {
            execute();
        } catch (const DbError& e) {
            // A connection failure abandons the remaining rows, and it discards the outcomes
            // collected so far.
            if (e.connectionFailure())
                throw;
            outcome[r] = e;
        }
    }
    reset();
    return outcome;
}

} // namespace zuk::db
