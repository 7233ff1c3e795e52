#pragma once

#include "db/Query.h"

namespace zuk {

// Opens the query's statement and tells whether it returned at least one row; the result is
// closed again, so the same object can take its next text.
inline bool RetornaLinha(db::Query& consulta) {
    consulta.open();
    const bool achou = !consulta.eof();
    consulta.close();
    return achou;
}

} // namespace zuk
