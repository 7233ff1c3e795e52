#pragma once

#include "execucao/ExecucaoReplicacao.h"
#include "replication/uReplicacaoLogica.h"

#include <QByteArray>
#include <QString>

namespace zuk::cli {

// What a replication did, table by table and in total (the run's own counts), how it ended and
// how long it took.
struct Resumo {
    const ResultadoReplicacao& replicacao;
    const ResultadoExecucao& execucao;
    int codigoSaida = 0;
    QString usuario;
    QString data; // the filter date used: yyyy-mm-dd, or empty
    double segundos = 0;
};

// A table for people: one line per table, the totals, the clean-ups, elapsed seconds and rows
// per second, and how the run ended when it did not end well. "Iguais" counts the rows the fast
// path with --pular-iguais left alone.
QString TextoResumo(const Resumo& resumo);
// One JSON object: "tabelas" (NomeTabela, lidas, inseridas, atualizadas, falhas, retidas,
// iguais), the six totals, "segundos", "limpezas", "status", "erro", "codigoSaida", "inicio",
// "fim", "usuario", "data", "versao", "execucao" (the run's number in the destination's history,
// or null) and "avisos" (what went wrong with the history).
QByteArray JsonResumo(const Resumo& resumo);

} // namespace zuk::cli
