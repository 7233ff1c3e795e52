#pragma once

#include "core/Progresso.h"
#include "ObservadorReplicacao.h"

#include <QString>

namespace zuk {

// What one table's copy did: rows read from the origin, rows inserted and updated in the
// destination, rows whose insert or update the destination refused, and invoice items kept out
// on purpose (already in the destination under a header that is not closed: not failures).
struct ContagemTabela {
    QString nomeTabela;
    qint64 lidas = 0;
    qint64 inseridas = 0;
    qint64 atualizadas = 0;
    qint64 falhas = 0;
    qint64 retidas = 0;
};

// The progress screen's fields the copier writes, where it reports each row, where the
// row-failure boxes of "DEBUG" go, and who keeps a record of the refused rows (none: nobody).
struct ElementosProgresso {
    PainelProgresso& painel;
    Progresso& progresso;
    Mensagens& mensagens;
    ObservadorReplicacao* observador = nullptr;
};

// Brings one destination table in line with the origin, row by row: per origin row read under
// the table's change filter, an existence test on the destination, then an UPDATE (existing
// row, `ApenasAtualizar`) or an INSERT (missing row, `ApenasInserir`). Nothing is deleted.
// `colunas`, `atualizadas` and `chave` are comma-separated column lists; `data` is the first
// day of the change window as yyyy-mm-dd (empty: no date). A refused update or insert is
// counted in `contagem.falhas`, told to the observer with every key column, and reported as
// the command line asks ("DEBUG", "LOG"); a refused insert of an invoice item whose key the
// destination already holds (under a header that is not closed) is counted in
// `contagem.retidas` instead and told as "retida"; every other failure propagates and ends the run,
// leaving the rows written so far in place.
void CopiarRegistros(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
                     const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
                     ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem);

} // namespace zuk
