#include "MontarListaTabelas.h"

#include "core/uConfiguracao.h"

namespace zuk {

Plano MontarListaTabelas(const EntradasPlano& e) {
    Plano plano = PrepararPlano(e);
    ListaTabelas() = plano.tabelas;
    for (const QString& sql : plano.limpezas)
        ExecutarSQLDestino(sql);
    return plano;
}

} // namespace zuk
