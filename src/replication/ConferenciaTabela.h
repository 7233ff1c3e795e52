#pragma once

#include "OrdemChaves.h"
#include "TItemTabela.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zuk {

// A row a check lists: its key and, for a row that differs, the columns that differ.
struct LinhaListada {
    ValoresChave chave;
    QStringList colunas;
};

// What the check of one plan entry found. The compared columns are the ones the copy writes
// into a row the destination already has: the key and, when the entry updates, its update
// list. A row of an entry that only inserts counts as equal once it is there, as a run leaves
// it.
struct ConferenciaTabela {
    QString nomeTabela;
    bool inserir = false;
    bool atualizar = false;
    QStringList chave;
    QStringList colunas; // compared, key first
    // The entry inserts and updates every row of the table (no change filter): destination
    // rows the origin lacks are looked for too.
    bool conferirSobras = false;

    qint64 lidasOrigem = 0;  // origin rows under the change filter
    qint64 lidasDestino = 0; // destination rows read
    qint64 iguais = 0;
    qint64 ausentes = 0;     // origin rows the destination lacks, in an entry that inserts
    qint64 naoInseridas = 0; // the same, in an entry that only updates: the plan leaves them out
    qint64 diferentes = 0;   // present, with a compared column that differs
    // Inbound-invoice items the destination holds under a header it has not closed: the copy
    // keeps them out on purpose (its refusal is not a failure), so they are no difference.
    qint64 retidas = 0;
    qint64 soNoDestino = 0; // destination rows the origin lacks (conferirSobras only)
    std::vector<qint64> diferencasPorColuna; // one per name of `colunas`

    // The first rows of each kind, up to the number asked for, in key order.
    std::vector<LinhaListada> listaAusentes;
    std::vector<LinhaListada> listaDiferentes;
    std::vector<LinhaListada> listaSoNoDestino;

    QString erro; // why the table could not be compared; empty when it was

    // What makes the copy differ from the origin: rows missing where the plan inserts, and
    // rows that differ. Rows only in the destination are shown, never counted: nothing deletes.
    qint64 diferencas() const { return ausentes + diferentes; }
};

// Compares one entry with a switch on: its lists settled as the run settles them, the origin's
// rows under the entry's change filter and the destination's rows (for the inbound-invoice
// items, those under a header the destination has closed: the copy counts no other as there;
// an origin item missing from that read whose key the destination holds is counted retained),
// both read in key order and merged, holding two rows at a time. Lists up to `mostrar` rows of
// each kind. Keys are ordered first as a case-insensitive collation orders texts, then, when a
// side's rows come out of that order, as a binary one; rows out of both orders make the table
// fail with an ErroZuk naming the two keys, rather than report differences that are not there.
// Statement failures propagate. Reads only.
ConferenciaTabela ConferirTabela(const TItemTabela& item, const QString& data, int mostrar);

} // namespace zuk
