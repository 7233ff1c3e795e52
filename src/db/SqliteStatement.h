#pragma once

#include "SqliteRow.h"
#include "Statement.h"
#include "ValueConversion.h"

#include <QByteArray>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace zuk::db {

class SqliteBackend;

// A prepared SQLite statement. Values are converted for the column they are assigned to (the
// conversions are settled when the statement is prepared); columns are read by the kind of
// their declared type.
class SqliteStatement : public Statement {
public:
    struct Setup {
        std::vector<Conversion> conversions; // one per parameter
        bool readsCatalogue = false;
        bool countsChanges = false;
    };

    SqliteStatement(SqliteBackend& backend, sqlite3_stmt* statement, Setup setup);
    ~SqliteStatement() override;

    int paramCount() const override { return static_cast<int>(m_setup.conversions.size()); }
    void reset() override;
    void bind(int index, FieldKind kind, const QVariant& value) override;
    // A value of a SQLite row is bound as it is wherever that binds the same (SqliteRow::bindTo).
    void bindParam(int index, const ParamValue& value) override;
    bool bindsAsIs(int index, const ParamValue& value) const override;
    bool execute() override;
    bool next() override;
    int changes() const override { return m_changes; }

    int columnCount() const override { return static_cast<int>(m_columns->size()); }
    const QString& columnName(int index) const override;
    FieldKind columnKind(int index) const override;
    QVariant value(int index) const override;
    bool isNull(int index) const override;
    // Against what the column stores, its storage class included.
    bool holds(int index, FieldKind kind, const QVariant& value) const override;
    bool holds(int index, const ParamValue& value) const override;
    std::optional<bool> holdsAsIs(int index, const ParamValue& value) const override;
    const Row& currentRow() const override { return m_currentRow; }
    std::unique_ptr<Row> copyRow() const override;

private:
    bool step();

    SqliteBackend& m_backend;
    sqlite3_stmt* m_statement;
    bool m_stepped = false; // run since the last reset
    Setup m_setup;
    std::shared_ptr<const SqliteColumns> m_columns;
    SqliteRow m_currentRow;
    std::vector<QByteArray> m_bound; // the bytes of bound texts and blobs, alive until rebound
    int m_changes = 0;
    const bool m_writes; // not a plain read: checks first that the file is still in place
};

} // namespace zuk::db
