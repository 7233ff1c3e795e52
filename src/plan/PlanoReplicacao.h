#pragma once

#include "EntradasPlano.h"
#include "replication/TItemTabela.h"

#include <QStringList>

namespace zuk {

// A plan as it would be left for the run: the entries in copy order, and the clean-up
// statements that go to the destination first.
struct Plano {
    TListaTabelas tabelas;
    QStringList limpezas;
};

// Builds the plan afresh from the inputs without touching any database: every entry of the
// catalogue with its flags and column lists, and the clean-ups in the order they must run.
// A preview shows exactly what MontarListaTabelas would do.
Plano PrepararPlano(const EntradasPlano& e);

} // namespace zuk
