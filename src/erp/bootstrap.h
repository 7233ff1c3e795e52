#pragma once

#include "db/connection.h"

namespace zuk {

// ZUK settles itself into the ERP's origin database: its two tables, its two program codes,
// two ready-made users and their access rows. Every step tests before it creates, so running
// it again changes nothing and never alters what it finds. Nothing is caught: the first
// failing statement ends the whole preparation, and the next run picks up where it stopped.
void CriarTabelaParametros(db::Connection& conexao);
void CriarProgramas(db::Connection& conexao);
void CriarUsuarios(db::Connection& conexao);
void CriarAcessos(db::Connection& conexao);
void CriarTabelaConfig(db::Connection& conexao);

// The five steps above, in their order (what the login preparation runs on the origin).
void PrepararBanco(db::Connection& conexao);

} // namespace zuk
