#pragma once

#include "db/db_error.h"
#include "db/query.h"

#include <exception>
#include <QString>

namespace zuk {

// Opens the query's statement and tells whether it returned at least one row; the result is
// closed again, so the same object can take its next text.
inline bool RetornaLinha(db::Query& consulta) {
    consulta.open();
    const bool achou = !consulta.eof();
    consulta.close();
    return achou;
}

// The error's own message, as the save boxes append it to their fixed prefix.
inline QString MensagemDoErro(const std::exception& erro) {
    if (const auto* bd = dynamic_cast<const db::DbError*>(&erro))
        return bd->message();
    return QString::fromUtf8(erro.what());
}

} // namespace zuk
