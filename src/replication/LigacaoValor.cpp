#include "LigacaoValor.h"

#include "core/Formatacao.h"
#include "db/ValueConversion.h"

#include <QDate>
#include <QTime>

namespace zuk {

using db::FieldKind;

namespace {

// A text value needs no conversion, nor do the bytes of a text that is not valid UTF-8, which
// reach the destination as they are; anything else goes through the process-wide formats.
QVariant ComoTexto(const QVariant& valor, FieldKind kind) {
    if (valor.typeId() == QMetaType::QString ||
        (valor.typeId() == QMetaType::QByteArray && db::isTextKind(kind)))
        return valor;
    return TextoValor(valor, kind);
}

// "yyyy-MM-dd HH:mm:ss", a time on the day zero 1899-12-30. A fraction of a second follows
// only when the value has one, to the microsecond (the text the data layer keeps for a value
// finer than a QTime), so that the destination holds what an insert of the same value holds.
QVariant DataHoraTexto(const QVariant& valor, FieldKind kind) {
    QDate dia;
    QTime hora;
    int micro = 0;
    if (db::dateTimeParts(valor, &dia, &hora, &micro)) {
        if (kind == FieldKind::ftDate) {
            hora = QTime(0, 0);
            micro = 0;
        } else if (kind == FieldKind::ftTime) {
            dia = QDate(1899, 12, 30);
        } else if (!hora.isValid()) {
            hora = QTime(0, 0); // a date alone is its midnight
        }
    }
    if (!dia.isValid() || !hora.isValid() || dia.year() < 1 || dia.year() > 9999)
        return ComoTexto(valor, kind); // not a date after all: its text, unchanged
    return db::dateTimeText(dia, hora, micro);
}

} // namespace

LigacaoValor LigarValor(const QVariant& valor, FieldKind kindOrigem, const db::CopyRule& regra) {
    switch (regra.binding) {
    case db::CopyBinding::Value:
        break;
    case db::CopyBinding::Text:
        return {FieldKind::ftString, ComoTexto(valor, kindOrigem)};
    case db::CopyBinding::DateTimeText:
        return {FieldKind::ftDateTime, DataHoraTexto(valor, kindOrigem)};
    }
    return {regra.declared, valor};
}

} // namespace zuk
