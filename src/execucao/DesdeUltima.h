#pragma once

#include "db/Connection.h"
#include "replication/TItemTabela.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zuk {

// Where one table of the plan stands in the history.
struct SituacaoTabela {
    QString NomeTabela;
    QDate data;          // the filter date that catches everything it may lack; null: no date
    qint64 execucao = 0; // the run whose complete copy gave that date (0: none)
    QString inicio;      // that run's start, ISO 8601
};

// The filter date of "--desde-ultima" and why.
struct DesdeUltima {
    QString data;       // yyyy-mm-dd, or empty for no date ("Geral")
    QString motivo;     // in words, naming the table that decided it
    QString NomeTabela; // that table
    qint64 execucao = 0;
    QString inicio;
    std::vector<SituacaoTabela> tabelas; // every table of the plan with a switch on
};

// The date from which a run of `tabelas` catches up on everything the destination may lack,
// read from the history: per table, the day before the start of the last run that copied it to
// its end (the change filters take what changed after the date, and a column holding a day
// alone would lose that day's later changes), the earliest of them over the plan; a table no
// run copied to its end means no date. A complete copy counts only when its own filter date
// left no gap (a run from "Hoje" after a failed night does not move the date past the failure).
// Reads only.
DesdeUltima CalcularDesdeUltima(db::Connection& conexao, const TListaTabelas& tabelas);

} // namespace zuk
