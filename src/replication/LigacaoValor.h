#pragma once

#include "db/FieldKind.h"

#include <QVariant>

namespace zuk {

// What the copy hands a statement parameter for one origin value that is not NULL: the kind
// it declares and the value itself.
struct LigacaoValor {
    db::FieldKind declarado = db::FieldKind::ftString;
    QVariant valor;
};

// The parameter of an origin value of kind `kindOrigem` under one of the copy's rules (the
// kinds table's update or insert rule): as it is, as text under the process-wide formats, or
// as date-time text. The same for the copier, which binds it, and the check that compares what
// the destination holds with it.
LigacaoValor LigarValor(const QVariant& valor, db::FieldKind kindOrigem, const db::CopyRule& regra);

} // namespace zuk
