#pragma once

#include "db/FieldKind.h"

#include <QVariant>

namespace zuk {

// The same value on both sides, as read: NULL only with NULL, numbers by value, texts exactly
// (letter case included), bytes byte for byte, a value of another type against the text of it.
bool MesmoValor(const QVariant& a, const QVariant& b);

// Whether the destination's value of a column is what a copy leaves there for the origin's:
// the origin's value itself, or what the copy writes for it (LigarValor under `regra`) once a
// destination column of kind `kindDestino` has taken it, as the destination converts on
// assignment (an integer kept as text in a text column, a date-time cut to its day in a date
// column). Fractions of seconds, the letter case of texts and every byte of a blob count.
bool ValorConfere(const QVariant& origem, db::FieldKind kindOrigem, const db::CopyRule& regra,
                  const QVariant& destino, db::FieldKind kindDestino);

} // namespace zuk
