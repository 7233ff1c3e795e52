#pragma once

#include "EntradasPlano.h"
#include "replication/Limpeza.h"
#include "replication/TItemTabela.h"

#include <QStringList>

namespace zuk {

// A plan as it would be left for the run: the entries in copy order, and the clean-up
// statements, each marked to run right before its table's copy or skipped with the reason.
struct Plano {
    TListaTabelas tabelas;
    Limpezas limpezas;
};

// Builds the plan afresh from the inputs without touching any database: every entry of the
// catalogue with its flags and column lists, and the clean-ups in the order they must run.
// A preview shows exactly what MontarListaTabelas would do.
Plano PrepararPlano(const EntradasPlano& e);

} // namespace zuk
