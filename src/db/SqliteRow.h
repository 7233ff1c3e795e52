#pragma once

#include "FieldKind.h"
#include "Row.h"
#include "Statement.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace zuk::db {

// How a column of a SQLite result is read: by the kind of its declared type.
enum class SqliteRead : unsigned char {
    Storage, // as stored: no kind to read it by
    Text,
    Int32,
    Int64,
    Bool,
    Double,
    Date,
    Time,
    DateTime,
    Bytes
};

struct SqliteColumn {
    QString name;
    FieldKind kind = FieldKind::ftUnknown;
    SqliteRead read = SqliteRead::Storage;
};
using SqliteColumns = std::vector<SqliteColumn>;

// A row of a SQLite result: the current row of a statement, or a copy of it (its values kept,
// so that they outlive the statement's moving on). SqliteStatement binds its values
// as they are wherever binding them through a QVariant would bind the very same thing.
class SqliteRow : public Row {
public:
    // The current row of `statement`.
    SqliteRow(sqlite3_stmt* statement, std::shared_ptr<const SqliteColumns> columns);
    // A copy of the current row of `statement`.
    static std::unique_ptr<SqliteRow> copyOf(sqlite3_stmt* statement,
                                             std::shared_ptr<const SqliteColumns> columns);
    ~SqliteRow() override;
    SqliteRow(const SqliteRow&) = delete;
    SqliteRow& operator=(const SqliteRow&) = delete;

    QVariant value(int column) const override;
    bool isNull(int column) const override;
    const SqliteRow* sqlite() const override { return this; }

    // Binds `value` (a column of this row) to parameter `at` (1-based) of `target`, a parameter
    // that converts as `conversion`, when binding it through SqliteStatement::bind would bind
    // exactly the same: a NULL, a text of a text column as a text, an integer of an integer
    // column or a number of a float column as a number, bytes of a binary column as bytes, a
    // date or time of a column of its family already written as the conversions write it (the
    // only values bound as they are for ParamValue::dateTimeText). `keep` holds the bytes bound;
    // SQLite's code goes to `rc`. False, with nothing bound, for anything else. With no
    // `target`, only tells whether it would bind.
    bool bindTo(const ParamValue& value, Conversion conversion, sqlite3_stmt* target, int at,
                QByteArray* keep, int* rc) const;
    // For a value bindTo() binds as it is: whether column `column` of the current row of `held`
    // (a column that converts as `conversion`) already holds what binding it would store, in
    // `same`. False when the value is not one of those.
    bool heldAsIs(const ParamValue& value, Conversion conversion, sqlite3_stmt* held, int column,
                  bool* same) const;

private:
    explicit SqliteRow(std::shared_ptr<const SqliteColumns> columns)
        : m_columns(std::move(columns)) {}
    const char* copied(int column) const { return m_copy.data() + m_offsets[column]; }

    sqlite3_stmt* m_statement = nullptr;
    std::shared_ptr<const SqliteColumns> m_columns;
    // A copy: every column's storage class and value in one buffer (see SqliteRow.cpp).
    std::vector<char> m_copy;
    std::vector<quint32> m_offsets;
};

// The value of column `column` of the current row of `statement`, read as `c` says.
QVariant sqliteColumnValue(sqlite3_stmt* statement, int column, const SqliteColumn& c);

} // namespace zuk::db
