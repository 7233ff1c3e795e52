#pragma once

#include "db/Connection.h"

#include <QList>
#include <QString>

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

// The ERP's own tables that ZUK writes to or checks (users, programs, access rows, update
// scripts) must be there before ZUK settles into a database: one without them (an empty file,
// another program's database) is no ERP database, and is refused with an ErroEsquema naming it
// and what it lacks. Only the catalogue is read.
void ConferirBancoErp(db::Connection& conexao);

// For what must write nothing: ConferirBancoErp, then ZUK's own two tables must already be
// there (a login makes them); else an ErroEsquema saying so. Only the
// catalogue is read.
void ConferirPreparacaoZuk(db::Connection& conexao);

// ConferirBancoErp, then the five steps above in their order (what the login preparation runs
// on the origin).
void PrepararBanco(db::Connection& conexao);

// For a check that writes nothing: each thing the steps above would create ("tabela
// TBZUKCONFIG", "usuário ZUKGERENTE", "acesso ZUKGERENTE/ZUK999E", ...) and whether it is there,
// found by the steps' own tests.
struct ItemPreparacao {
    QString nome;
    bool presente = false;
};
QList<ItemPreparacao> ConferirPreparacao(db::Connection& conexao);

} // namespace zuk
