/*
 * Builds the plan and stores its tables in the shared ListaTabelas().
 */
#include "MontarListaTabelas.h"

namespace zuk {

Plano MontarListaTabelas(const EntradasPlano& e) {
    Plano plano = PrepararPlano(e);
    ListaTabelas() = plano.tabelas;
    return plano;
}

} // namespace zuk
