#include "LimpezasPlano.h"

namespace zuk {

QStringList LimpezasDestino(const EntradasPlano& e) {
    const QString empresa = LiteralSQL(e.EmpresaContingencia);
    QStringList limpezas;
    if (e.chkbxConfigForcaCondicaoPagamento)
        limpezas << QString::fromLatin1(LimpezaCondicaoPagamento) + empresa;
    if (e.chkbxConfigForcaRegraComercial) {
        for (const char* texto : LimpezasRegraComercial)
            limpezas << QString::fromLatin1(texto) + empresa;
    }
    return limpezas;
}

} // namespace zuk
