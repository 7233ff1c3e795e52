#pragma once

#include <QString>

#include <optional>

namespace zuk::db {

// The data layer's kinds of columns and parameters, in the layer's own order: the copier's
// tables and its "unsupported kind" error name them by these names.
enum class FieldKind {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftConnection,
    ftParams,
    ftStream,
    ftTimeStampOffset,
    ftObject,
    ftSingle,
};

// What a value of a kind is.
enum class KindFamily : unsigned char {
    Text,
    Integer,      // up to 32 bits
    LargeInteger, // 64 bits
    Float,
    Boolean,
    Date,
    Time,
    DateTime,
    Binary, // bytes, kept exactly
    Other,
};

// What a value becomes when it is assigned to a column of a kind, as the server converts it:
// the embedded database stores whatever it is given, so the data layer converts first.
enum class Conversion : unsigned char {
    None, // not assigned to a column: the value keeps its own type
    Text,
    Integer,
    Real,
    Bit,
    Date,
    Time,
    DateTime,
    Blob,
};

// How the table copier hands an origin value of a kind to a statement parameter.
enum class CopyBinding : unsigned char {
    Value,        // the value as the origin gave it, declared with the rule's kind
    Text,         // its text under the process-wide formats, declared ftString
    DateTimeText, // "yyyy-MM-dd HH:mm:ss[.fraction]" (a time on the day zero 1899-12-30),
                  // declared ftDateTime
};

struct CopyRule {
    FieldKind declared; // also the kind a NULL is declared with on update
    CopyBinding binding;
};

// Everything the system knows of one kind, in one row of one table.
struct FieldKindInfo {
    FieldKind kind;
    const char* name; // "ftString", "ftExtended", ...
    KindFamily family;
    Conversion conversion;
    CopyRule update;
    CopyRule insert;
    // The kind a NULL is declared with on insert; none: a NULL of this kind cannot be inserted.
    std::optional<FieldKind> insertNull;
};

const FieldKindInfo& fieldKindInfo(FieldKind kind);
inline KindFamily kindFamily(FieldKind kind) {
    return fieldKindInfo(kind).family;
}

// "ftString", "ftExtended", ... (fieldKindInfo's name, as text)
QString fieldKindName(FieldKind kind);

// The kind of a column from its declared SQL type ("VARCHAR(40)", "NUMERIC(15,2)",
// "LONG BINARY", ...). The same for every row of the column, NULL rows included.
FieldKind fieldKindFromDeclaredType(const QString& declaredType);

} // namespace zuk::db
