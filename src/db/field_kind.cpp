/*
 * Maps field kinds to their names and declared SQL types to kinds. kNames lists the names in the
 * enum's order and is indexed by the enum value; the static_assert ties its length to the last
 * kind, so a table of the wrong length does not compile. fieldKindFromDeclaredType normalizes the
 * declared text, then tests it against fixed lists of type names, returning ftUnknown for any name
 * it does not list.
 */
#include "field_kind.h"

#include <array>

namespace zuk::db {

namespace {
constexpr std::array kNames = {
    "ftUnknown",      "ftString",      "ftSmallint", "ftInteger",       "ftWord",
    "ftBoolean",      "ftFloat",       "ftCurrency", "ftBCD",           "ftDate",
    "ftTime",         "ftDateTime",    "ftBytes",    "ftVarBytes",      "ftAutoInc",
    "ftBlob",         "ftMemo",        "ftGraphic",  "ftFmtMemo",       "ftParadoxOle",
    "ftDBaseOle",     "ftTypedBinary", "ftCursor",   "ftFixedChar",     "ftWideString",
    "ftLargeint",     "ftADT",         "ftArray",    "ftReference",     "ftDataSet",
    "ftOraBlob",      "ftOraClob",     "ftVariant",  "ftInterface",     "ftIDispatch",
    "ftGuid",         "ftTimeStamp",   "ftFMTBcd",   "ftFixedWideChar", "ftWideMemo",
    "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint",      "ftByte",
    "ftExtended",     "ftConnection",  "ftParams",   "ftStream",        "ftTimeStampOffset",
    "ftObject",       "ftSingle",
};
static_assert(kNames.size() == static_cast<size_t>(FieldKind::ftSingle) + 1);
} // namespace

QString fieldKindName(FieldKind kind) {
    const auto i = static_cast<size_t>(kind);
    // A value past the table gives an empty string.
    return i < kNames.size() ? QString::fromLatin1(kNames[i]) : QString();
}

FieldKind fieldKindFromDeclaredType(const QString& declaredType) {
    // "NUMERIC(15,2)" -> "NUMERIC"; "LONG  VARCHAR" -> "LONG VARCHAR"; "UNSIGNED INT" kept.
    QString t = declaredType.section(QLatin1Char('('), 0, 0).simplified().toUpper();
    // An empty declaration, or one starting with "(" such as "(10)", has no type name.
    if (t.isEmpty())
        return FieldKind::ftUnknown;
    // Comparisons are exact on the normalized text: "varchar (40)" becomes "VARCHAR" and matches,
    // while an abbreviation not listed here gives ftUnknown.
    if (t == QLatin1String("LONG VARCHAR") || t == QLatin1String("TEXT") ||
        t == QLatin1String("CLOB") || t == QLatin1String("XML"))
        return FieldKind::ftMemo;
    if (t == QLatin1String("LONG NVARCHAR") || t == QLatin1String("NTEXT"))
        return FieldKind::ftWideMemo;
    if (t == QLatin1String("LONG BINARY") || t == QLatin1String("BLOB") ||
        t == QLatin1String("IMAGE") || t == QLatin1String("LONG VARBIT"))
        return FieldKind::ftBlob;
    if (t == QLatin1String("VARCHAR") || t == QLatin1String("CHARACTER VARYING") ||
        t == QLatin1String("STRING"))
        return FieldKind::ftString;
    if (t == QLatin1String("CHAR") || t == QLatin1String("CHARACTER"))
        return FieldKind::ftFixedChar;
    if (t == QLatin1String("NVARCHAR"))
        return FieldKind::ftWideString;
    if (t == QLatin1String("NCHAR"))
        return FieldKind::ftFixedWideChar;
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT"))
        return FieldKind::ftInteger;
    if (t == QLatin1String("SMALLINT"))
        return FieldKind::ftSmallint;
    if (t == QLatin1String("TINYINT"))
        return FieldKind::ftByte;
    if (t == QLatin1String("UNSIGNED INT") || t == QLatin1String("UNSIGNED INTEGER"))
        return FieldKind::ftLongWord;
    if (t == QLatin1String("UNSIGNED SMALLINT"))
        return FieldKind::ftWord;
    // UNSIGNED BIGINT also maps to ftLargeint.
    if (t == QLatin1String("BIGINT") || t == QLatin1String("UNSIGNED BIGINT"))
        return FieldKind::ftLargeint;
    if (t == QLatin1String("BIT") || t == QLatin1String("BOOLEAN"))
        return FieldKind::ftBoolean;
    // The precision and scale were cut off with the parenthesis, so NUMERIC(15,2) and NUMERIC(5)
    // are both ftBCD.
    if (t == QLatin1String("NUMERIC") || t == QLatin1String("DECIMAL") || t == QLatin1String("DEC"))
        return FieldKind::ftBCD;
    if (t == QLatin1String("MONEY") || t == QLatin1String("SMALLMONEY"))
        return FieldKind::ftCurrency;
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("DOUBLE PRECISION"))
        return FieldKind::ftFloat;
    if (t == QLatin1String("REAL"))
        return FieldKind::ftSingle;
    if (t == QLatin1String("FLOAT")) {
        // FLOAT(p) holds a double beyond 24 bits of precision
        const int precision = declaredType.section(QLatin1Char('('), 1)
                                  .section(QLatin1Char(')'), 0, 0)
                                  .trimmed()
                                  .toInt();
        return precision > 24 ? FieldKind::ftFloat : FieldKind::ftSingle;
    }
    if (t == QLatin1String("DATE"))
        return FieldKind::ftDate;
    if (t == QLatin1String("TIME"))
        return FieldKind::ftTime;
    if (t == QLatin1String("TIMESTAMP") || t == QLatin1String("DATETIME") ||
        t == QLatin1String("SMALLDATETIME"))
        return FieldKind::ftDateTime;
    // simplified() collapsed repeated spaces, so the three-word name matches however it was
    // spaced.
    if (t == QLatin1String("TIMESTAMP WITH TIME ZONE"))
        return FieldKind::ftTimeStampOffset;
    if (t == QLatin1String("BINARY"))
        return FieldKind::ftBytes;
    if (t == QLatin1String("VARBINARY"))
        return FieldKind::ftVarBytes;
    if (t == QLatin1String("UNIQUEIDENTIFIER"))
        return FieldKind::ftGuid;
    return FieldKind::ftUnknown;
}

} // namespace zuk::db
