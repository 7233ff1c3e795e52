#pragma once

#include "db/Connection.h"

#include <QString>

namespace zuk {

// ZUK's own tables in the destination (the lock, the history) are made at their first use:
// `criacao` runs only when the catalogue lacks the table, and a table that another run created
// in the meantime is no failure.
void CriarTabelaSeFaltar(db::Connection& conexao, const QString& NomeTabela,
                         const QString& criacao);

} // namespace zuk
