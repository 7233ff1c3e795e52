#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zuk::cli {

// What a replication did, table by table, as zukcli reports it at the end.
struct ResumoTabela {
    QString NomeTabela;
    qint64 lidas = 0;
    qint64 inseridas = 0;
    qint64 atualizadas = 0;
    qint64 falhas = 0;
};

struct ResumoReplicacao {
    QList<ResumoTabela> tabelas;
    double segundos = 0;

    ResumoTabela totais() const; // NomeTabela empty
    double linhasPorSegundo() const;
};

// A table for people: one line per table, the totals, elapsed seconds and rows per second.
QString TextoResumo(const ResumoReplicacao& resumo);
// One JSON object: "tabelas" (NomeTabela, lidas, inseridas, atualizadas, falhas), the four
// totals and "segundos".
QByteArray JsonResumo(const ResumoReplicacao& resumo);

} // namespace zuk::cli
