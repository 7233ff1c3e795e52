#pragma once

#include "EntradasPlano.h"
#include "PlanoReplicacao.h"

namespace zuk {

// Replaces ListaTabelas() with the plan built from the inputs and returns it, clean-ups
// included: the run applies each clean-up together with its own table's copy, so nothing is
// written to the destination here.
Plano MontarListaTabelas(const EntradasPlano& e);

} // namespace zuk
