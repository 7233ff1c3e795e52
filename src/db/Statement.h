#pragma once

#include "DbError.h"
#include "FieldKind.h"
#include "Row.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace zuk::db {

// A value for a parameter, with the kind it is declared with.
struct ParamValue {
    FieldKind kind = FieldKind::ftUnknown;
    QVariant value; // null binds NULL of the kind
    // Instead of `value`: column `column` of `row`, which must still hold it when the statement
    // runs; a NULL there is declared as `kindIfNull`.
    const Row* row = nullptr;
    int column = -1;
    FieldKind kindIfNull = FieldKind::ftUnknown;
    // The row's value (of a column of kind `kind`) as the copy's date-time text
    // (CopyBinding::DateTimeText): only where the backend binds it as it is
    // (Statement::bindsAsIs), never resolved.
    bool dateTimeText = false;

    static ParamValue fromRow(FieldKind kind, FieldKind kindIfNull, const Row& row, int column) {
        return ParamValue{kind, QVariant(), &row, column, kindIfNull};
    }
    static ParamValue asDateTimeText(FieldKind kind, const Row& row, int column) {
        return ParamValue{kind, QVariant(), &row, column, kind, true};
    }
    // The value, read from its row when it has one, and the kind it is declared with.
    QVariant resolve(FieldKind* declared) const;
};

// Per row of a batch: the error that refused it, or nothing when it ran.
using BatchOutcome = std::vector<std::optional<DbError>>;

// One prepared statement of a backend. Parameters are positional (0-based, one per distinct
// name of the text); columns are known once the statement is prepared. A statement is reset
// and bound again for every execution, so the text is prepared only once.
class Statement {
public:
    virtual ~Statement() = default;

    virtual int paramCount() const = 0;
    // Clears the previous result; bound values are replaced by bind().
    virtual void reset() = 0;
    // A null QVariant binds NULL.
    virtual void bind(int index, FieldKind kind, const QVariant& value) = 0;
    // The same for a value that may come from a row: as bind() with the value it resolves to; a
    // backend may take a row's value without the QVariant, to the same effect.
    virtual void bindParam(int index, const ParamValue& value);
    // Whether bindParam() binds this value of a row as it is, without resolving it.
    virtual bool bindsAsIs(int /*index*/, const ParamValue& /*value*/) const { return false; }
    // Runs the statement; true when a row is at hand.
    virtual bool execute() = 0;
    // Moves to the next row; false at the end.
    virtual bool next() = 0;
    // Rows changed by the last execution.
    virtual int changes() const = 0;

    virtual int columnCount() const = 0;
    virtual const QString& columnName(int index) const = 0;
    virtual FieldKind columnKind(int index) const = 0;
    virtual QVariant value(int index) const = 0;
    virtual bool isNull(int index) const { return value(index).isNull(); }
    // Whether column `index` of the current row already holds what binding `value` declared as
    // `kind` to a parameter assigned to a column of that column's kind would store there: writing
    // it would change nothing. False when in doubt.
    virtual bool holds(int index, FieldKind kind, const QVariant& value) const;
    // The same for a value that may come from a row (a backend may compare it as it is).
    virtual bool holds(int index, const ParamValue& value) const;
    // Where the backend compares a row's value as it is, the answer; else nothing.
    virtual std::optional<bool> holdsAsIs(int /*index*/, const ParamValue& /*value*/) const {
        return std::nullopt;
    }
    // The current row, valid until the statement moves on or is reset; a copy that outlives it.
    virtual const Row& currentRow() const;
    virtual std::unique_ptr<Row> copyRow() const;

    // Runs the statement once for each row of values (one per parameter, in order), every row
    // on its own: a refused row is reported in its place and the rows after it still run. A
    // failure of the connection is thrown. This one runs the rows one by one; a backend may send
    // them all at once (ODBC array binding: one round trip for the batch).
    virtual BatchOutcome executeBatch(const std::vector<std::vector<ParamValue>>& rows);

private:
    mutable std::unique_ptr<Row> m_currentRow;
};

} // namespace zuk::db
