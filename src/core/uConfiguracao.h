#pragma once

#include "db/Connection.h"

#include <QString>

#include <memory>

namespace zuk {

enum class SlotConexao { Origem, Destino };

// The two connections: the origin (official database: read, and home of ZUK's own tables)
// and the destination (contingency database: written). Defined at start, replaced only by
// the connection screen, released at exit.
db::Connection& ConexaoOrigem();
db::Connection& ConexaoDestino();

// The definition of a connection to database N on host H, line by line as the ERP's client
// expects it. Does not open anything.
db::ConnectionDefinition DefinicaoConexao(const QString& nome, const QString& host);
// Creates a new connection in the slot (replacing, closing and releasing the old one); with
// `somenteLeitura` it runs SELECTs only and leaves the database as it found it.
void CriarConexao(SlotConexao slot, const QString& nome, const QString& host,
                  bool somenteLeitura = false);
// Both connections from the settings "an"/"ah" and "bn"/"bh".
void CriarConexoes();
// Opens both; the origin's failure is dropped, the destination's gives false.
bool ConectarBancos();
// What ExecutarSQLDestino did: the rows the statement changed, or the database's message.
struct ResultadoSQLDestino {
    bool executado = false;
    int linhas = 0;
    QString erro;
};

// Runs one statement on the destination and never fails towards the caller; with "LOG" as
// the second argument, a failing statement's text goes to logs/logErro_ForcaCondPagto_*.txt
// (a file of its own for each failure, even within the same second).
ResultadoSQLDestino ExecutarSQLDestino(const QString& sql);
// Releases both connections (program end).
void LiberarConexoes();

} // namespace zuk
