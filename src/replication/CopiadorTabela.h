#pragma once

#include "core/Progresso.h"
#include "ObservadorReplicacao.h"

#include <QString>

namespace zuk {

// What a copy did to rows: read from the origin, inserted and updated in the destination,
// refused by it, invoice items kept out on purpose (already in the destination under a header
// that is not closed: not failures), and, on the fast path with `pularIguais`, existing rows left
// alone because they already held the origin's values. One table's, a run's, or a recorded run's.
struct ContagemLinhas {
    qint64 lidas = 0;
    qint64 inseridas = 0;
    qint64 atualizadas = 0;
    qint64 falhas = 0;
    qint64 retidas = 0;
    qint64 iguais = 0;

    void somar(const ContagemLinhas& outra) {
        lidas += outra.lidas;
        inseridas += outra.inseridas;
        atualizadas += outra.atualizadas;
        falhas += outra.falhas;
        retidas += outra.retidas;
        iguais += outra.iguais;
    }
};

// One table's copy.
struct ContagemTabela : ContagemLinhas {
    ContagemTabela() = default;
    explicit ContagemTabela(QString nome) : nomeTabela(std::move(nome)) {}

    QString nomeTabela;
};

// The progress screen's fields the copier writes, where it reports each row, where the
// row-failure boxes of "DEBUG" go, and who keeps a record of the refused rows (none: nobody).
struct ElementosProgresso {
    PainelProgresso& painel;
    Progresso& progresso;
    Mensagens& mensagens;
    ObservadorReplicacao* observador = nullptr;
};

// Rows per batch of the fast path unless the settings say otherwise: one statement for the
// existence of the batch, one for its updates, one for its inserts and the commit, so about four
// statements per batch reach the destination.
inline constexpr int kTamanhoLotePadrao = 500;
inline constexpr int kTamanhoLoteMaximo = 5000;

// How the tables are copied. By default row by row: per row an existence test and
// a write, each taking effect by itself. `rapido`, the fast path, reaches the same end state with
// fewer statements: the rows in batches of `tamanhoLote`, one existence test per batch, the
// batch's updates and then its inserts sent at once, and the batch committed as one transaction
// (every row's statement still failing on its own). `pularIguais`, on the fast path only, leaves
// an existing row alone when its update columns already hold what the update would write.
struct OpcoesCopia {
    bool rapido = false;
    bool pularIguais = false;
    int tamanhoLote = kTamanhoLotePadrao;
    // Set by the run: the table's copy already runs inside a transaction (with its clean-ups),
    // which the batches then share instead of committing on their own; and the table's rows as
    // the count pass counted them, which the fast path takes instead of counting them again
    // (-1: it counts).
    bool emTransacao = false;
    int totalContado = -1;
};

// Brings one destination table in line with the origin, row by row: per origin row read under
// the table's change filter, an existence test on the destination, then an UPDATE (existing
// row, `ApenasAtualizar`) or an INSERT (missing row, `ApenasInserir`). Nothing is deleted.
// `colunas`, `atualizadas` and `chave` are comma-separated column lists; `data` is the first
// day of the change window as yyyy-mm-dd (empty: no date). A refused update or insert is
// counted in `contagem.falhas`, told to the observer with every key column, and reported as
// the command line asks ("DEBUG", "LOG"); a refused insert of an invoice item whose key the
// destination already holds (under a header that is not closed) is counted in
// `contagem.retidas` instead and told as "retida"; every other failure propagates and ends the
// run, leaving the rows written so far in place (on the fast path, the rows of the batches
// committed so far: the open batch is rolled back, and the observer hears of a batch's refused
// rows once it is committed).
void CopiarRegistros(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
                     const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
                     ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem,
                     const OpcoesCopia& opcoes = {});

} // namespace zuk
