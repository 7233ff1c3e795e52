#pragma once

#include "plan/EntradasPlano.h"

#include <QString>
#include <QStringList>

namespace zuk::teste {

// The plan's inputs by control name (plan/EntradasPlano.h), switched as the conditions table
// names them.
using Controle = ControlePlano;
inline constexpr const auto& kControles = kControlesPlano;

// The inputs with exactly the named controls on (an unknown name is a fault of the test).
inline EntradasPlano Ligadas(const QStringList& nomes) {
    EntradasPlano e;
    int achados = 0;
    for (const Controle& c : kControles) {
        if (nomes.contains(QLatin1String(c.nome))) {
            e.*c.membro = true;
            ++achados;
        }
    }
    if (achados != nomes.size())
        qFatal("unknown control in %s", qPrintable(nomes.join(QLatin1Char(','))));
    return e;
}

// Every control on.
inline EntradasPlano TodasLigadas() {
    EntradasPlano e;
    for (const Controle& c : kControles)
        e.*c.membro = true;
    return e;
}

} // namespace zuk::teste
