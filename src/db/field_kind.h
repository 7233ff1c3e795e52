#pragma once

#include <QString>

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

// "ftString", "ftExtended", ...
QString fieldKindName(FieldKind kind);

// The kind of a column from its declared SQL type ("VARCHAR(40)", "NUMERIC(15,2)",
// "LONG BINARY", ...). The same for every row of the column, NULL rows included.
FieldKind fieldKindFromDeclaredType(const QString& declaredType);

} // namespace zuk::db
