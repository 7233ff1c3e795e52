/*
 * Holds the one process-wide plan list, created on first use.
 */
#include "TItemTabela.h"

namespace zuk {

TListaTabelas& ListaTabelas() {
    static TListaTabelas lista;
    return lista;
}

} // namespace zuk
