/*
 * Decides whether a destination value matches the origin's. First the two values are compared as
 * read. Failing that, the copy is replayed: the origin value is bound as LigarValor binds it and
 * passed through the destination column's conversion. The result is compared with the destination
 * value under that same conversion.
 */
#include "ValoresConferencia.h"

#include "db/ValueConversion.h"
#include "LigacaoValor.h"
#include "NumerosLidos.h"

namespace zuk {

namespace {

// Valid only when v holds a QString; each caller checks the type id first.
const QString& Texto(const QVariant& v) {
    return *static_cast<const QString*>(v.constData());
}

} // namespace

bool MesmoValor(const QVariant& a, const QVariant& b) {
    const bool nuloA = a.isNull();
    const bool nuloB = b.isNull();
    if (nuloA || nuloB)
        return nuloA && nuloB;
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return Texto(a) == Texto(b);
    if (ta == QMetaType::QByteArray && tb == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    // Integers and booleans compare as qint64, so Int 1, LongLong 1 and true are all equal.
    if (EhInteiroLido(ta) && EhInteiroLido(tb))
        return InteiroLido(a) == InteiroLido(b);
    if (ta == QMetaType::Double && tb == QMetaType::Double)
        return *static_cast<const double*>(a.constData()) ==
               *static_cast<const double*>(b.constData());
    // An integer against a floating value goes through double, so 2 and 2.0 match.
    if (EhNumeroLido(ta) && EhNumeroLido(tb))
        return a.toDouble() == b.toDouble();
    // a text column's bytes that are not UTF-8 against a text: the bytes decide
    if (ta == QMetaType::QByteArray || tb == QMetaType::QByteArray)
        return (ta == QMetaType::QByteArray ? a.toByteArray() : db::neutralText(a).toUtf8()) ==
               (tb == QMetaType::QByteArray ? b.toByteArray() : db::neutralText(b).toUtf8());
    // Two values of the same other type, dates say, use QVariant's equality. Otherwise their
    // neutral texts decide.
    if (ta == tb)
        return a == b;
    return db::neutralText(a) == db::neutralText(b);
}

bool ValorConfere(const QVariant& origem, db::FieldKind kindOrigem, const db::CopyRule& regra,
                  const QVariant& destino, db::FieldKind kindDestino) {
    if (MesmoValor(origem, destino))
        return true;
    if (origem.isNull() || destino.isNull())
        return false; // a NULL is written as a NULL, and nothing else becomes one
    const db::Conversion conversao = db::conversionForColumn(kindDestino);
    const LigacaoValor ligacao = LigarValor(origem, kindOrigem, regra);
    // Both sides go through the same column conversion, so a difference the destination would
    // erase on storing does not count.
    const QVariant gravado =
        db::valueForColumn(conversao, db::valueForKind(ligacao.declarado, ligacao.valor));
    return MesmoValor(gravado, db::valueForColumn(conversao, destino));
}

} // namespace zuk
