#pragma once

#include "FieldKind.h"
#include "Row.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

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

// A row of a SQLite result: the current row of a statement, or a copy of it (the values
// duplicated, so that they outlive the statement's moving on). SqliteStatement binds its values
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

    // Binds the value of `column` to parameter `at` (1-based) of `target`, declared as `kind`
    // (the row's NULL needs no kind), for a parameter that converts as `conversion`, when
    // binding value(column) through SqliteStatement::bind would bind exactly the same: a NULL, a
    // text of a text column as a text, an integer of an integer column or a number of a float
    // column as a number, bytes of a binary column as bytes. `keep` holds the bytes bound. False,
    // with nothing bound, for anything else. Returns SQLite's code in `rc`.
    bool bindTo(int column, sqlite3_stmt* target, int at, FieldKind kind, Conversion conversion,
                QByteArray& keep, int* rc) const;

private:
    SqliteRow(std::shared_ptr<const SqliteColumns> columns) : m_columns(std::move(columns)) {}

    sqlite3_stmt* m_statement = nullptr;
    std::vector<sqlite3_value*> m_values;
    std::shared_ptr<const SqliteColumns> m_columns;
};

// The value of column `column` of the current row of `statement`, read as `c` says.
QVariant sqliteColumnValue(sqlite3_stmt* statement, int column, const SqliteColumn& c);

} // namespace zuk::db
