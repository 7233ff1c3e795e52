#pragma once

#include "EntradasPlano.h"
#include "PlanoReplicacao.h"

namespace zuk {

// Replaces ListaTabelas() with the plan built from the inputs and runs the configured
// clean-up statements on the destination, in order, before returning. A failing clean-up
// neither stops the later ones nor the build (ExecutarSQLDestino absorbs it). Returns the
// plan it applied, for the caller's report.
Plano MontarListaTabelas(const EntradasPlano& e);

} // namespace zuk
