#pragma once

#include "replication/uReplicacaoLogica.h"

#include <QByteArray>
#include <QString>

namespace zuk::cli {

// What a replication did, table by table and in total (the run's own counts), and how long it
// took, `segundos`.

// A table for people: one line per table, the totals, elapsed seconds and rows per second.
QString TextoResumo(const ResultadoReplicacao& resultado, double segundos);
// One JSON object: "tabelas" (NomeTabela, lidas, inseridas, atualizadas, falhas), the four
// totals and "segundos".
QByteArray JsonResumo(const ResultadoReplicacao& resultado, double segundos);

} // namespace zuk::cli
