#pragma once

#include "db/ValueConversion.h"

#include <QVariant>

namespace zuk {

// The number types a value read from a database may hold (a boolean counts as 0 or 1), and an
// integer's value read without QVariant's conversion machinery: the check runs these for every
// key and compared column.
inline bool EhInteiroLido(int tipo) {
    return db::isIntegerType(tipo) || tipo == QMetaType::Bool;
}

inline bool EhNumeroLido(int tipo) {
    return EhInteiroLido(tipo) || db::isFloatType(tipo);
}

inline qint64 InteiroLido(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Bool:
        return *static_cast<const bool*>(v.constData()) ? 1 : 0;
    default:
        return v.toLongLong();
    }
}

} // namespace zuk
