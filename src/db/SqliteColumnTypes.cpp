/*
 * Chooses, per parameter, the conversion its value needs for the declared type of the table column
 * it is assigned to, caching each table's column types until the schema version changes.
 */
#include "SqliteColumnTypes.h"

#include "SqliteDialect.h"
#include "ValueConversion.h"

namespace zuk::db {

std::vector<Conversion> SqliteColumnTypes::conversions(const SqliteText& translated, int paramCount,
                                                       const std::function<int()>& schemaVersion) {
    std::vector<Conversion> out(paramCount, Conversion::None);
    if (translated.table.isEmpty())
        return out;
    bool any = false;
    for (const QString& column : translated.paramColumns)
        any = any || !column.isEmpty();
    if (!any)
        return out;
    // Asked only when some parameter feeds a column; a new version drops every cached table.
    const int version = schemaVersion();
    if (version != m_version) {
        m_types.clear();
        m_version = version;
    }
    const QString table = translated.table.toUpper();
    auto found = m_types.find(table);
    if (found == m_types.end())
        found = m_types.insert(table, m_reader(translated.table));
    // Parameters beyond paramColumns keep Conversion::None; column names are upper-cased to match
    // the cache's keys.
    for (int i = 0; i < translated.paramColumns.size() && i < paramCount; ++i)
        if (!translated.paramColumns[i].isEmpty())
            out[i] = conversionForColumn(
                fieldKindFromDeclaredType(found->value(translated.paramColumns[i].toUpper())));
    return out;
}

} // namespace zuk::db
