/*
 * Describes each field kind in one constant table and maps declared SQL column types onto those
 * kinds. The table holds one row per FieldKind. The row gives the kind's family, the conversion
 * applied when a value is assigned to a column, the copier's update and insert bindings, and the
 * kind a NULL is declared with on insert. Compile-time checks require every row to sit at its
 * kind's index and the binary rows to agree on family, conversion and binding. fieldKindInfo and
 * fieldKindName read that table by index, and fieldKindFromDeclaredType turns a type such as
 * "VARCHAR(40)" into a kind by exact matching on its normalised base name.
 */
#include "FieldKind.h"

#include <array>

namespace zuk::db {

namespace {

using K = FieldKind;
using F = KindFamily;
using C = Conversion;
using B = CopyBinding;

// One row per kind, in the enum's order, one line each so that it reads as a table. The copier's
// rules: an update binds strings, 32-bit integers and floats as themselves, dates and times as
// date-time text, anything else as text, except booleans, 64-bit integers and binary values,
// which keep their own kind so that the destination holds exactly the origin's value; an insert
// binds texts, integers, booleans, floats, dates and 64-bit integers as themselves, binary
// values with their own kind (their bytes kept), anything else as text.
// clang-format off
constexpr std::array<FieldKindInfo, static_cast<size_t>(FieldKind::ftSingle) + 1> kKinds = {{
    {K::ftUnknown, "ftUnknown", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftUnknown},
    {K::ftString, "ftString", F::Text, C::Text, {K::ftString, B::Value}, {K::ftString, B::Value}, K::ftString},
    {K::ftSmallint, "ftSmallint", F::Integer, C::Integer, {K::ftString, B::Text}, {K::ftInteger, B::Value}, K::ftInteger},
    {K::ftInteger, "ftInteger", F::Integer, C::Integer, {K::ftInteger, B::Value}, {K::ftInteger, B::Value}, K::ftInteger},
    {K::ftWord, "ftWord", F::Integer, C::Integer, {K::ftString, B::Text}, {K::ftInteger, B::Value}, K::ftInteger},
    {K::ftBoolean, "ftBoolean", F::Boolean, C::Bit, {K::ftBoolean, B::Value}, {K::ftBoolean, B::Value}, K::ftBoolean},
    {K::ftFloat, "ftFloat", F::Float, C::Real, {K::ftFloat, B::Value}, {K::ftFloat, B::Value}, K::ftFloat},
    {K::ftCurrency, "ftCurrency", F::Float, C::Real, {K::ftFloat, B::Value}, {K::ftFloat, B::Value}, K::ftFloat},
    {K::ftBCD, "ftBCD", F::Float, C::Real, {K::ftFloat, B::Value}, {K::ftFloat, B::Value}, K::ftFloat},
    {K::ftDate, "ftDate", F::Date, C::Date, {K::ftDateTime, B::DateTimeText}, {K::ftDate, B::Value}, K::ftDateTime},
    {K::ftTime, "ftTime", F::Time, C::Time, {K::ftDateTime, B::DateTimeText}, {K::ftTime, B::Value}, K::ftDateTime},
    {K::ftDateTime, "ftDateTime", F::DateTime, C::DateTime, {K::ftDateTime, B::DateTimeText}, {K::ftDateTime, B::Value}, K::ftDateTime},
    {K::ftBytes, "ftBytes", F::Binary, C::Blob, {K::ftBytes, B::Value}, {K::ftBytes, B::Value}, K::ftBytes},
    {K::ftVarBytes, "ftVarBytes", F::Binary, C::Blob, {K::ftVarBytes, B::Value}, {K::ftVarBytes, B::Value}, K::ftBytes},
    {K::ftAutoInc, "ftAutoInc", F::LargeInteger, C::Integer, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftAutoInc},
    {K::ftBlob, "ftBlob", F::Binary, C::Blob, {K::ftBlob, B::Value}, {K::ftBlob, B::Value}, K::ftBlob},
    {K::ftMemo, "ftMemo", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftBlob},
    {K::ftGraphic, "ftGraphic", F::Binary, C::Blob, {K::ftGraphic, B::Value}, {K::ftGraphic, B::Value}, K::ftBlob},
    {K::ftFmtMemo, "ftFmtMemo", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftBlob},
    {K::ftParadoxOle, "ftParadoxOle", F::Binary, C::Blob, {K::ftParadoxOle, B::Value}, {K::ftParadoxOle, B::Value}, K::ftBlob},
    {K::ftDBaseOle, "ftDBaseOle", F::Binary, C::Blob, {K::ftDBaseOle, B::Value}, {K::ftDBaseOle, B::Value}, K::ftBlob},
    {K::ftTypedBinary, "ftTypedBinary", F::Binary, C::Blob, {K::ftTypedBinary, B::Value}, {K::ftTypedBinary, B::Value}, K::ftBlob},
    {K::ftCursor, "ftCursor", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftCursor},
    {K::ftFixedChar, "ftFixedChar", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftString},
    {K::ftWideString, "ftWideString", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Value}, K::ftString},
    {K::ftLargeint, "ftLargeint", F::LargeInteger, C::Integer, {K::ftLargeint, B::Value}, {K::ftLargeint, B::Value}, K::ftInteger},
    {K::ftADT, "ftADT", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftDataSet},
    {K::ftArray, "ftArray", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftDataSet},
    {K::ftReference, "ftReference", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftDataSet},
    {K::ftDataSet, "ftDataSet", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftDataSet},
    {K::ftOraBlob, "ftOraBlob", F::Binary, C::Blob, {K::ftOraBlob, B::Value}, {K::ftOraBlob, B::Value}, K::ftBlob},
    {K::ftOraClob, "ftOraClob", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftBlob},
    {K::ftVariant, "ftVariant", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftVariant},
    {K::ftInterface, "ftInterface", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftInterface},
    {K::ftIDispatch, "ftIDispatch", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftIDispatch},
    {K::ftGuid, "ftGuid", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftGuid},
    {K::ftTimeStamp, "ftTimeStamp", F::DateTime, C::DateTime, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftDateTime},
    {K::ftFMTBcd, "ftFMTBcd", F::Float, C::Real, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftFloat},
    {K::ftFixedWideChar, "ftFixedWideChar", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftString},
    {K::ftWideMemo, "ftWideMemo", F::Text, C::Text, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftBlob},
    {K::ftOraTimeStamp, "ftOraTimeStamp", F::DateTime, C::DateTime, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftTimeStamp},
    {K::ftOraInterval, "ftOraInterval", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftTimeStamp},
    {K::ftLongWord, "ftLongWord", F::LargeInteger, C::Integer, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftInteger},
    {K::ftShortint, "ftShortint", F::Integer, C::Integer, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftInteger},
    {K::ftByte, "ftByte", F::Integer, C::Integer, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftInteger},
    {K::ftExtended, "ftExtended", F::Float, C::Real, {K::ftString, B::Text}, {K::ftString, B::Text}, std::nullopt},
    {K::ftConnection, "ftConnection", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftObject},
    {K::ftParams, "ftParams", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftObject},
    {K::ftStream, "ftStream", F::Binary, C::Blob, {K::ftStream, B::Value}, {K::ftStream, B::Value}, K::ftBlob},
    // a date-time for the formats, but stored as given: the embedded database has no offsets
    {K::ftTimeStampOffset, "ftTimeStampOffset", F::DateTime, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftDateTime},
    {K::ftObject, "ftObject", F::Other, C::None, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftObject},
    // REAL and FLOAT columns: their NULL is a float's
    {K::ftSingle, "ftSingle", F::Float, C::Real, {K::ftString, B::Text}, {K::ftString, B::Text}, K::ftFloat},
}};
// clang-format on

constexpr bool inEnumOrder() {
    // Row i must describe kind i, because fieldKindInfo indexes the table by the enum's value. A
    // missing initializer leaves a value-initialized row whose kind is ftUnknown (0), so the check
    // also fails when the table is short.
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (static_cast<size_t>(kKinds[i].kind) != i)
            return false;
    return true;
}
// Adding, removing or reordering an enumerator without moving its row stops the build here instead
// of making lookups return another kind's row.
static_assert(inEnumOrder());

// The binary kinds are one set: bytes for a column, and kept as they are by the copier.
constexpr bool oneBinarySet() {
    // Each row must satisfy two rules. A row is Binary exactly when its conversion is Blob, and a
    // Binary row binds as Value under its own kind for both update and insert.
    for (const FieldKindInfo& k : kKinds) {
        const bool binary = k.family == F::Binary;
        const bool ownKind = k.update.declared == k.kind && k.update.binding == B::Value &&
                             k.insert.declared == k.kind && k.insert.binding == B::Value;
        // For example, ftGraphic passes because it is Binary, converts as Blob and declares
        // ftGraphic with Value on both sides. Giving it a Text binding, or a Blob conversion to a
        // non-Binary kind such as ftMemo, fails the assertion.
        if (binary != (k.conversion == C::Blob) || (binary && !ownKind))
            return false;
    }
    return true;
}
// Keeps the binary kinds one set, so code may test any one of family, conversion or binding and
// get the same answer for bytes.
static_assert(oneBinarySet());

} // namespace

// An enum value outside the table, for instance one cast from a stray integer, falls back to row
// 0, the ftUnknown row. The returned reference is therefore always valid and points into static
// storage.
const FieldKindInfo& fieldKindInfo(FieldKind kind) {
    const auto i = static_cast<size_t>(kind);
    // The value is unsigned after the cast, so a negative value cast in becomes a large index and
    // takes the same fallback.
    return kKinds[i < kKinds.size() ? i : 0];
}

// Unlike fieldKindInfo, an out-of-range kind gives an empty string here rather than "ftUnknown".
// The names are stored as plain ASCII, so Latin-1 decoding reproduces them.
QString fieldKindName(FieldKind kind) {
    const auto i = static_cast<size_t>(kind);
    return i < kKinds.size() ? QString::fromLatin1(kKinds[i].name) : QString();
}

// The kind depends only on the declared text, so every row of a column maps alike. The comparisons
// are exact after normalising, which means an unrecognised name, or one with extra words, falls
// through to ftUnknown.
FieldKind fieldKindFromDeclaredType(const QString& declaredType) {
    // "NUMERIC(15,2)" -> "NUMERIC"; "LONG  VARCHAR" -> "LONG VARCHAR"; "UNSIGNED INT" kept.
    QString t = declaredType.section(QLatin1Char('('), 0, 0).simplified().toUpper();
    // An empty or blank declaration, or one that starts with "(", leaves nothing before the
    // parenthesis.
    if (t.isEmpty())
        return FieldKind::ftUnknown;
    // Character large objects become memo kinds, whose rows bind as text and declare an inserted
    // NULL as ftBlob.
    if (t == QLatin1String("LONG VARCHAR") || t == QLatin1String("TEXT") ||
        t == QLatin1String("CLOB") || t == QLatin1String("XML"))
        return FieldKind::ftMemo;
    if (t == QLatin1String("LONG NVARCHAR") || t == QLatin1String("NTEXT"))
        return FieldKind::ftWideMemo;
    // "LONG VARBIT" is treated as bytes here, not text.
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
    // Both spellings give a 32-bit integer.
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT"))
        return FieldKind::ftInteger;
    if (t == QLatin1String("SMALLINT"))
        return FieldKind::ftSmallint;
    // TINYINT maps to ftByte, whose row binds as text for both update and insert.
    if (t == QLatin1String("TINYINT"))
        return FieldKind::ftByte;
    // Unsigned 32-bit columns map to ftLongWord, which the table places in the LargeInteger family
    // rather than Integer.
    if (t == QLatin1String("UNSIGNED INT") || t == QLatin1String("UNSIGNED INTEGER"))
        return FieldKind::ftLongWord;
    if (t == QLatin1String("UNSIGNED SMALLINT"))
        return FieldKind::ftWord;
    // Signed and unsigned BIGINT share ftLargeint; its row keeps the value's own kind when copied.
    if (t == QLatin1String("BIGINT") || t == QLatin1String("UNSIGNED BIGINT"))
        return FieldKind::ftLargeint;
    if (t == QLatin1String("BIT") || t == QLatin1String("BOOLEAN"))
        return FieldKind::ftBoolean;
    // Fixed-point declarations become ftBCD, whose row converts as Real, so the scale in "(15,2)"
    // only matters to the column itself.
    if (t == QLatin1String("NUMERIC") || t == QLatin1String("DECIMAL") || t == QLatin1String("DEC"))
        return FieldKind::ftBCD;
    if (t == QLatin1String("MONEY") || t == QLatin1String("SMALLMONEY"))
        return FieldKind::ftCurrency;
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("DOUBLE PRECISION"))
        return FieldKind::ftFloat;
    if (t == QLatin1String("REAL"))
        return FieldKind::ftSingle;
    // FLOAT is the only type whose parameters change the kind, so it reads the precision from the
    // original declaration, not from the normalised name.
    if (t == QLatin1String("FLOAT")) {
        // FLOAT(p) holds a double beyond 24 bits of precision
        const int precision = declaredType.section(QLatin1Char('('), 1)
                                  .section(QLatin1Char(')'), 0, 0)
                                  .trimmed()
                                  .toInt();
        // Tracing "FLOAT(53)": the text after "(" is "53)", cut at ")" to "53", and 53 > 24 gives
        // ftFloat. "FLOAT(24)" gives ftSingle, and a bare "FLOAT" has no digits, so toInt returns
        // 0 and the result is ftSingle.
        return precision > 24 ? FieldKind::ftFloat : FieldKind::ftSingle;
    }
    if (t == QLatin1String("DATE"))
        return FieldKind::ftDate;
    if (t == QLatin1String("TIME"))
        return FieldKind::ftTime;
    // Each of these stays a plain date-time; only the exact "TIMESTAMP WITH TIME ZONE" reaches the
    // offset kind below.
    if (t == QLatin1String("TIMESTAMP") || t == QLatin1String("DATETIME") ||
        t == QLatin1String("SMALLDATETIME"))
        return FieldKind::ftDateTime;
    // This kind's row converts as None, so its value is stored as given.
    if (t == QLatin1String("TIMESTAMP WITH TIME ZONE"))
        return FieldKind::ftTimeStampOffset;
    if (t == QLatin1String("BINARY"))
        return FieldKind::ftBytes;
    if (t == QLatin1String("VARBINARY"))
        return FieldKind::ftVarBytes;
    if (t == QLatin1String("UNIQUEIDENTIFIER"))
        return FieldKind::ftGuid;
    // The ftUnknown row binds as text on both update and insert and declares an inserted NULL as
    // ftUnknown.
    return FieldKind::ftUnknown;
}

} // namespace zuk::db
