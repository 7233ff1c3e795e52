#pragma once

#include "DbError.h"
#include "FieldKind.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zuk::db {

// A value for a parameter, with the kind it is declared with.
struct ParamValue {
    FieldKind kind = FieldKind::ftUnknown;
    QVariant value; // null binds NULL of the kind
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

    // Runs the statement once for each row of values (one per parameter, in order), every row
    // on its own: a refused row is reported in its place and the rows after it still run. A
    // failure of the connection is thrown. This one runs the rows one by one; a backend may send
    // them all at once (ODBC array binding: one round trip for the batch).
    virtual BatchOutcome executeBatch(const std::vector<std::vector<ParamValue>>& rows);
};

} // namespace zuk::db
