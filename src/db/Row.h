#pragma once

#include <QVariant>

#include <vector>

namespace zuk::db {

class SqliteRow;

// A row of a result: the current row of a statement, valid until the statement moves on, or a
// copy of one that outlives it (Query::copyRow). Its columns read as the statement reads them.
// A parameter can take a column's value from a row (ParamValue::fromRow): a backend may then
// bind it without the QVariant in between, to the same effect.
class Row {
public:
    virtual ~Row() = default;
    virtual QVariant value(int column) const = 0; // null QVariant for NULL
    virtual bool isNull(int column) const = 0;
    // The embedded backend's own rows, which its statements bind from directly.
    virtual const SqliteRow* sqlite() const { return nullptr; }
};

// A row kept as the values its statement read: the copy of a backend without a cheaper one.
class ValuesRow : public Row {
public:
    explicit ValuesRow(std::vector<QVariant> values) : m_values(std::move(values)) {}
    QVariant value(int column) const override { return m_values.at(column); }
    bool isNull(int column) const override { return m_values.at(column).isNull(); }

private:
    std::vector<QVariant> m_values;
};

} // namespace zuk::db
