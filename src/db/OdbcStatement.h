#pragma once

#include "OdbcApi.h"
#include "OdbcValue.h"
#include "Statement.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zuk::db {

class OdbcBackend;

// A prepared ODBC statement. Parameters are bound by position once, to buffers of this object;
// an execution only writes the values into them (a value that needs a larger buffer or another
// type binds its parameter again). Rows are read forward, every column of a row when the row is
// fetched: drivers need not serve a column twice or out of order. Long texts and binary data
// are read piece by piece, whatever their length.
class OdbcStatement : public Statement {
public:
    struct Setup {
        QString text;           // with a "?" for each mark
        std::vector<int> marks; // the parameter behind each mark, in the text's order
        int paramCount = 0;
        OdbcValueStyle style = OdbcValueStyle::Server;
        std::vector<Conversion> conversions; // one per parameter, for a SQLite data source
        // Values of the statement itself, bound once after the parameters (parameter indexes
        // from paramCount on): the trigger option of a SQLite data source.
        QStringList fixedValues;
        // What a SQLite data source checks before running it.
        bool readsCatalogue = false;
        bool writes = false;
    };

    OdbcStatement(OdbcBackend& backend, Setup setup); // throws DbError
    ~OdbcStatement() override;

    int paramCount() const override { return m_setup.paramCount; }
    void reset() override;
    void bind(int index, FieldKind kind, const QVariant& value) override;
    bool execute() override;
    bool next() override;
    int changes() const override { return m_changes; }

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    const QString& columnName(int index) const override { return m_columns[index].name; }
    FieldKind columnKind(int index) const override { return m_columns[index].kind; }
    QVariant value(int index) const override { return m_row[index]; }

    // With array binding (SQL_ATTR_PARAMSET_SIZE) when the rows agree on each parameter's type.
    BatchOutcome executeBatch(const std::vector<std::vector<ParamValue>>& rows) override;

private:
    enum class Read : unsigned char { Text, Int32, Int64, Double, Bit, Date, DateTime, Binary };
    struct Column {
        QString name;
        FieldKind kind = FieldKind::ftUnknown;
        Read read = Read::Text;
    };
    // One parameter's buffer, which all its marks are bound to.
    struct Slot {
        std::unique_ptr<char[]> buffer;
        qsizetype capacity = 0;
        SQLLEN indicator = SQL_NULL_DATA;
        bool bound = false; // with the types below
        SQLSMALLINT cType = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
    };

    void set(int slot, const OdbcValue& value);
    void bindMarks(int slot, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize,
                   SQLSMALLINT digits, void* data, SQLLEN bufferLength, SQLLEN* indicator);
    void beforeRun();
    void describe();
    bool fetch();
    QVariant readColumn(int index);
    // A text (SQL_C_WCHAR, its UTF-16 units) or binary data (SQL_C_BINARY) of any length;
    // nothing for NULL.
    std::optional<QByteArray> readLong(SQLUSMALLINT column, SQLSMALLINT cType);
    template <typename T> bool readFixed(SQLUSMALLINT column, SQLSMALLINT cType, T* out);
    void closeCursor();
    [[noreturn]] void fail(SQLRETURN rc) const;
    bool runArrays(const std::vector<std::vector<OdbcValue>>& values, BatchOutcome* outcome);

    OdbcBackend& m_backend; // not used once the backend is gone, only the handle is freed then
    std::shared_ptr<const void> m_connection;
    Setup m_setup;
    OdbcHandle m_stmt;
    std::vector<std::vector<SQLUSMALLINT>> m_marksOf; // per slot, its marks (1-based)
    std::vector<Slot> m_slots;
    bool m_described = false;
    bool m_cursorOpen = false;
    std::vector<Column> m_columns;
    std::vector<QVariant> m_row;
    std::vector<char> m_readBuffer;
    int m_changes = 0;
};

} // namespace zuk::db
