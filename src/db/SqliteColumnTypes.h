#pragma once

#include "FieldKind.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace zuk::db {

struct SqliteText;

// The server converts a value assigned to a column, or compared with it, to the column's type;
// SQLite stores whatever it is given, so the data layer converts first. This settles the
// conversion of each parameter of a statement from the declared types of its table's columns,
// read once per table and forgotten when the schema changes. Serves the embedded backend and the
// ODBC backend on a SQLite data source alike.
class SqliteColumnTypes {
public:
    // Reads the declared types of a DBA table: column name in upper case -> declared type.
    using Reader = std::function<QHash<QString, QString>(const QString& table)>;

    explicit SqliteColumnTypes(Reader reader) : m_reader(std::move(reader)) {}

    // One conversion per parameter (Conversion::None for a parameter without a column).
    // `schemaVersion` is asked only when some parameter has a column.
    std::vector<Conversion> conversions(const SqliteText& translated, int paramCount,
                                        const std::function<int()>& schemaVersion);

private:
    Reader m_reader;
    int m_version = -1;
    // declared types per table and column, both upper case
    QHash<QString, QHash<QString, QString>> m_types;
};

} // namespace zuk::db
