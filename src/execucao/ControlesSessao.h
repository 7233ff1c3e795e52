/*
 * Two constant tables pair each control's name with a pointer to the bool member it stands for: 18
 * entries into TParametros and 11 into TConfiguracao. Code that needs a column looks the name up
 * by exact text. The parameter table is searched before the configuration table, so a name present
 * in both would resolve to the parameter column.
 */
#pragma once

#include "erp/ConfiguracaoSistema.h"
#include "erp/Parametros.h"

#include <array>

namespace zuk {

// Which control holds which column: the switches of the parameters screen and the boxes of
// the configuration screen. One table serves the window's loading and saving, and the plan's
// inputs (by the control's name, see EntradasDoPlano).
struct ControleParametro {
    // Compared with strcmp against the names the plan asks for. A name that neither table holds
    // makes EntradasDoPlano throw logic_error.
    const char* nome;
    // Pointer to member: applied as p.*parametro to any TParametros object, it reads or writes
    // that object's switch, so one table serves every working copy.
    bool TParametros::*parametro;
};

// The count 18 must match the entries listed. std::array value-initialises any missing entry to a
// null name and a null pointer, and the lookup would pass that null name to strcmp.
inline constexpr std::array<ControleParametro, 18> kControlesParametros{{
    {"chkbxParametrosCadastrosGeraisReplicar", &TParametros::CadastrosGerais_Replicar},
    {"chkbxParametrosCadastrosGeraisAtualizar", &TParametros::CadastrosGerais_Atualizar},
    {"chkbxParametrosCadastrosGeraisNBMNCMReplicar", &TParametros::CadastrosGerais_NCMReplicar},
    {"chkbxParametrosCadastrosGeraisNBMNCMAtualizar", &TParametros::CadastrosGerais_NCMAtualizar},
    {"chkbxParametrosCentroCusto", &TParametros::CadastrosGerais_CentroDeCusto},
    {"chkbxParametrosInfoContabil", &TParametros::CadastrosGerais_InfoContabil},
    {"chkbxParametrosClientesReplicar", &TParametros::Clientes_Replicar},
    {"chkbxParametrosClientesAtualizar", &TParametros::Clientes_Atualizar},
    {"chkbxParametrosClientesRegra", &TParametros::Clientes_Regra},
    {"chkbxParametrosProdutosReplicar", &TParametros::Produtos_Replicar},
    {"chkbxParametrosProdutosAtualizar", &TParametros::Produtos_Atualizar},
    {"chkbxParametrosProdutosCusto", &TParametros::Produtos_Custo},
    {"chkbxParametrosProdutosAlmox", &TParametros::Produtos_Almox},
    {"chkbxParametrosPrecoReplicar", &TParametros::Preco_Replicar},
    {"chkbxParametrosPrecoAtualizar", &TParametros::Preco_Atualizar},
    {"chkbxParametrosForProdReplicar", &TParametros::Forprod_Replicar},
    {"chkbxParametrosForProdAtualizar", &TParametros::Forprod_Atualizar},
    {"chkbxParametrosEntrada", &TParametros::Entrada_Replicar},
}};

struct ControleConfiguracao {
    const char* nome;
    bool TConfiguracao::*configuracao;
};

// Same scheme over TConfiguracao for the configuration screen's boxes. It is searched after
// kControlesParametros, so its names must differ from those.
inline constexpr std::array<ControleConfiguracao, 11> kControlesConfiguracao{{
    {"chkbxConfigCentroCusto", &TConfiguracao::Config_CentroDeCusto},
    {"chkbxConfigCusto", &TConfiguracao::Config_Custo},
    {"chkbxConfigAlmox", &TConfiguracao::Config_Almox},
    {"chkbxConfigForcaCondicaoPagamento", &TConfiguracao::Config_ForcaCondicaoPagamento},
    {"chkbxConfigForcaRegraComercial", &TConfiguracao::Config_ForcaRegraComercial},
    {"chkbxConfigAcessos", &TConfiguracao::Config_Acessos},
    {"chkbxConfigUsuarios", &TConfiguracao::Config_Usuarios},
    {"chkbxDesabilitaTriggers", &TConfiguracao::Config_DesabilitaTrigger},
    {"chkbxConfigVersaoAntiga", &TConfiguracao::Config_VersaoAntiga},
    {"chkbxConfigRegraICMS", &TConfiguracao::Config_RegraICMS},
    {"chkbxConfigInfoContabil", &TConfiguracao::Config_InfoContabil},
}};

} // namespace zuk
