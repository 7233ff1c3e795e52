#include "CondicoesPlano.h"

namespace zuk {

FlagsPlano FlagsCondicao(Condicao condicao, const EntradasPlano& e) {
    const bool geralIns = e.chkbxParametrosCadastrosGeraisReplicar;
    const bool geralAtu = e.chkbxParametrosCadastrosGeraisAtualizar;
    switch (condicao) {
    case Condicao::Geral:
        return {geralIns, geralAtu};
    case Condicao::GeralUsuarios:
        return {e.chkbxConfigUsuarios && geralIns, e.chkbxConfigUsuarios && geralAtu};
    case Condicao::GeralAcessos:
        return {e.chkbxConfigAcessos && geralIns, e.chkbxConfigAcessos && geralAtu};
    case Condicao::CentroCusto: {
        // Both boxes, the configuration's and the user's, and nothing else: the cost centres
        // travel whole or not at all, whatever the general switches say.
        const bool ambos = e.chkbxConfigCentroCusto && e.chkbxParametrosCentroCusto;
        return {ambos, ambos};
    }
    case Condicao::NCM:
        return {e.chkbxParametrosCadastrosGeraisNBMNCMReplicar,
                e.chkbxParametrosCadastrosGeraisNBMNCMAtualizar};
    case Condicao::GeralContabil:
        return {e.chkbxParametrosInfoContabil && geralIns,
                e.chkbxParametrosInfoContabil && geralAtu};
    case Condicao::GeralRegraICMS:
        return {e.chkbxConfigRegraICMS && geralIns, e.chkbxConfigRegraICMS && geralAtu};
    case Condicao::Clientes:
        return {e.chkbxParametrosClientesReplicar, e.chkbxParametrosClientesAtualizar};
    case Condicao::ClientesRegra:
        return {e.chkbxParametrosClientesReplicar && e.chkbxParametrosClientesRegra,
                e.chkbxParametrosClientesAtualizar && e.chkbxParametrosClientesRegra};
    case Condicao::Produtos:
        return {e.chkbxParametrosProdutosReplicar, e.chkbxParametrosProdutosAtualizar};
    case Condicao::ProdutosAlmox:
        // The configuration's "Almox" guards only the update: stock quantities are never
        // overwritten in the contingency database unless the manager allows it.
        return {e.chkbxParametrosProdutosReplicar, e.chkbxParametrosProdutosAlmox &&
                                                       e.chkbxConfigAlmox &&
                                                       e.chkbxParametrosProdutosAtualizar};
    case Condicao::ForProd:
        return {e.chkbxParametrosForProdReplicar, e.chkbxParametrosForProdAtualizar};
    case Condicao::Precos:
        return {e.chkbxParametrosPrecoReplicar, e.chkbxParametrosPrecoAtualizar};
    case Condicao::Entradas:
        return {e.chkbxParametrosEntrada, false};
    }
    return {};
}

} // namespace zuk
