#pragma once

#include "db/Connection.h"

#include <QString>

namespace zuk {

// The history of the runs, kept in the destination itself (the contingency copy it describes,
// reachable when the official server is not):
// - TBZUKEXECUCAO: one row per run (TIPO tells a replication from other kinds of runs);
// - TBZUKEXECUCAOTABELA: one row per run and table, in the run's order (POSICAO);
// - TBZUKEXECUCAOFALHA: one row per refused row or clean-up (SEQUENCIA within the run).
inline const QString kTabelaExecucao = QStringLiteral("TBZUKEXECUCAO");
inline const QString kTabelaExecucaoTabela = QStringLiteral("TBZUKEXECUCAOTABELA");
inline const QString kTabelaExecucaoFalha = QStringLiteral("TBZUKEXECUCAOFALHA");

// The kind of a replication run, and the status of a run still under way (the others are
// TextoStatus's).
inline const QString kTipoReplicacao = QStringLiteral("replicacao");
// A check of the contingency copy (zukcli conferir --registrar): its failures are differences.
inline const QString kTipoConferencia = QStringLiteral("conferencia");
inline const QString kStatusEmAndamento = QStringLiteral("em_andamento");

// Creates the three tables where they are missing, each after testing the catalogue, as the
// bootstrap creates ZUK's own tables; a table another run created meanwhile is no failure.
void CriarTabelasHistorico(db::Connection& conexao);

// Whether the destination holds the three tables of a history. Reads only.
bool HistoricoExiste(db::Connection& conexao);

} // namespace zuk
