#pragma once

#include <QString>

#include <vector>

namespace zuk {

// One planned table: which rows may be inserted or updated, and either the columns to read,
// to update and to match on, or (all three empty) the columns are discovered in the origin's
// catalogue, minus CamposIgnorar.
struct TItemTabela {
    QString NomeTabela; // "DBA." and the upper-case table name
    bool ApenasInserir = false;
    bool ApenasAtualizar = false;
    QString CamposOriginais;
    QString CamposAtualizados;
    QString CamposIgnorar;
    QString ChavePrimaria;

    friend bool operator==(const TItemTabela&, const TItemTabela&) = default;
};

using TListaTabelas = std::vector<TItemTabela>;

// The plan of the current process: rebuilt by every replication, read in index order by the
// run, released at exit.
TListaTabelas& ListaTabelas();

} // namespace zuk
