#pragma once

#include "plan/EntradasPlano.h"

#include <array>
#include <QString>
#include <QStringList>

namespace zuk::teste {

// The 26 controls the plan reads, by name, so that tests can switch them as the conditions
// table names them.
struct Controle {
    const char* nome;
    bool EntradasPlano::*membro;
};

#define ZUK_CONTROLE(m)                                                                            \
    Controle {                                                                                     \
#m, &EntradasPlano::m                                                                      \
    }
inline const std::array<Controle, 26> Controles{
    ZUK_CONTROLE(chkbxParametrosCadastrosGeraisReplicar),
    ZUK_CONTROLE(chkbxParametrosCadastrosGeraisAtualizar),
    ZUK_CONTROLE(chkbxParametrosCadastrosGeraisNBMNCMReplicar),
    ZUK_CONTROLE(chkbxParametrosCadastrosGeraisNBMNCMAtualizar),
    ZUK_CONTROLE(chkbxParametrosInfoContabil),
    ZUK_CONTROLE(chkbxParametrosCentroCusto),
    ZUK_CONTROLE(chkbxParametrosClientesReplicar),
    ZUK_CONTROLE(chkbxParametrosClientesAtualizar),
    ZUK_CONTROLE(chkbxParametrosClientesRegra),
    ZUK_CONTROLE(chkbxParametrosProdutosReplicar),
    ZUK_CONTROLE(chkbxParametrosProdutosAtualizar),
    ZUK_CONTROLE(chkbxParametrosProdutosCusto),
    ZUK_CONTROLE(chkbxParametrosProdutosAlmox),
    ZUK_CONTROLE(chkbxParametrosPrecoReplicar),
    ZUK_CONTROLE(chkbxParametrosPrecoAtualizar),
    ZUK_CONTROLE(chkbxParametrosForProdReplicar),
    ZUK_CONTROLE(chkbxParametrosForProdAtualizar),
    ZUK_CONTROLE(chkbxParametrosEntrada),
    ZUK_CONTROLE(chkbxConfigUsuarios),
    ZUK_CONTROLE(chkbxConfigAcessos),
    ZUK_CONTROLE(chkbxConfigCentroCusto),
    ZUK_CONTROLE(chkbxConfigRegraICMS),
    ZUK_CONTROLE(chkbxConfigAlmox),
    ZUK_CONTROLE(chkbxConfigVersaoAntiga),
    ZUK_CONTROLE(chkbxConfigForcaCondicaoPagamento),
    ZUK_CONTROLE(chkbxConfigForcaRegraComercial),
};
#undef ZUK_CONTROLE

// The inputs with exactly the named controls on (an unknown name is a fault of the test).
inline EntradasPlano Ligadas(const QStringList& nomes) {
    EntradasPlano e;
    int achados = 0;
    for (const Controle& c : Controles) {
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
    for (const Controle& c : Controles)
        e.*c.membro = true;
    return e;
}

} // namespace zuk::teste
