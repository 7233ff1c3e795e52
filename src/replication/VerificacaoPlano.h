#pragma once

#include "db/Connection.h"
#include "TItemTabela.h"

namespace zuk {

// Every table the plan will copy (an entry with a switch on) must be in both databases before
// anything is written: the clean-ups empty destination tables before the run, and a table
// missing from either side would end the run after that, leaving them empty for good. Only the
// catalogues are read. A missing table is an ErroEsquema naming it, the side and the database.
void VerificarTabelasDoPlano(const TListaTabelas& tabelas);

// Whether the database's catalogue holds the table ("DBA." or not). Reads only.
bool TabelaExiste(db::Connection& conexao, const QString& NomeTabela);

} // namespace zuk
