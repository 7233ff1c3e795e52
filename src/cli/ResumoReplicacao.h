#pragma once

#include "replication/CopiadorTabela.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zuk::cli {

// What a replication did, table by table (the run's own counts), and how long it took.
struct ResumoReplicacao {
    QList<ContagemTabela> tabelas;
    double segundos = 0;

    ContagemTabela totais() const; // NomeTabela empty
    double linhasPorSegundo() const;
};

// A table for people: one line per table, the totals, elapsed seconds and rows per second.
QString TextoResumo(const ResumoReplicacao& resumo);
// One JSON object: "tabelas" (NomeTabela, lidas, inseridas, atualizadas, falhas), the four
// totals and "segundos".
QByteArray JsonResumo(const ResumoReplicacao& resumo);

} // namespace zuk::cli
