/*
 * Maps each parameters-screen switch and configuration-screen box to the bool field it loads from
 * and saves to, and to the plan input it feeds. Each entry holds the control's name and pointers
 * to members. One loop over a table can then read or write the same field of any TParametros,
 * TConfiguracao or EntradasPlano object. Entries with a null plan pointer are kept only in the
 * configuration.
 */
#pragma once

#include "erp/configuracao.h"
#include "erp/parametros.h"
#include "plan/EntradasPlano.h"

#include <array>

namespace zuk {

// Which control holds which column: the switches of the parameters screen and the boxes of
// the configuration screen, with the plan input each one feeds. One table serves loading,
// saving and building the plan.
struct ControleParametro {
    const char* nome;
    // A pointer to member: applied to a TParametros object, it selects this switch's field.
    bool TParametros::*parametro;
    // The plan input of the same switch in EntradasPlano; it is never null in the parameters
    // table.
    bool EntradasPlano::*plano;
};

// Eighteen entries, one per switch; inline constexpr gives every translation unit the same single
// table, built at compile time.
inline constexpr std::array<ControleParametro, 18> ControlesParametros{{
    {"chkbxParametrosCadastrosGeraisReplicar", &TParametros::CadastrosGerais_Replicar,
     &EntradasPlano::chkbxParametrosCadastrosGeraisReplicar},
    {"chkbxParametrosCadastrosGeraisAtualizar", &TParametros::CadastrosGerais_Atualizar,
     &EntradasPlano::chkbxParametrosCadastrosGeraisAtualizar},
    {"chkbxParametrosCadastrosGeraisNBMNCMReplicar", &TParametros::CadastrosGerais_NCMReplicar,
     &EntradasPlano::chkbxParametrosCadastrosGeraisNBMNCMReplicar},
    {"chkbxParametrosCadastrosGeraisNBMNCMAtualizar", &TParametros::CadastrosGerais_NCMAtualizar,
     &EntradasPlano::chkbxParametrosCadastrosGeraisNBMNCMAtualizar},
    {"chkbxParametrosCentroCusto", &TParametros::CadastrosGerais_CentroDeCusto,
     &EntradasPlano::chkbxParametrosCentroCusto},
    {"chkbxParametrosInfoContabil", &TParametros::CadastrosGerais_InfoContabil,
     &EntradasPlano::chkbxParametrosInfoContabil},
    {"chkbxParametrosClientesReplicar", &TParametros::Clientes_Replicar,
     &EntradasPlano::chkbxParametrosClientesReplicar},
    {"chkbxParametrosClientesAtualizar", &TParametros::Clientes_Atualizar,
     &EntradasPlano::chkbxParametrosClientesAtualizar},
    {"chkbxParametrosClientesRegra", &TParametros::Clientes_Regra,
     &EntradasPlano::chkbxParametrosClientesRegra},
    {"chkbxParametrosProdutosReplicar", &TParametros::Produtos_Replicar,
     &EntradasPlano::chkbxParametrosProdutosReplicar},
    {"chkbxParametrosProdutosAtualizar", &TParametros::Produtos_Atualizar,
     &EntradasPlano::chkbxParametrosProdutosAtualizar},
    {"chkbxParametrosProdutosCusto", &TParametros::Produtos_Custo,
     &EntradasPlano::chkbxParametrosProdutosCusto},
    {"chkbxParametrosProdutosAlmox", &TParametros::Produtos_Almox,
     &EntradasPlano::chkbxParametrosProdutosAlmox},
    {"chkbxParametrosPrecoReplicar", &TParametros::Preco_Replicar,
     &EntradasPlano::chkbxParametrosPrecoReplicar},
    {"chkbxParametrosPrecoAtualizar", &TParametros::Preco_Atualizar,
     &EntradasPlano::chkbxParametrosPrecoAtualizar},
    {"chkbxParametrosForProdReplicar", &TParametros::Forprod_Replicar,
     &EntradasPlano::chkbxParametrosForProdReplicar},
    {"chkbxParametrosForProdAtualizar", &TParametros::Forprod_Atualizar,
     &EntradasPlano::chkbxParametrosForProdAtualizar},
    {"chkbxParametrosEntrada", &TParametros::Entrada_Replicar,
     &EntradasPlano::chkbxParametrosEntrada},
}};

// The configuration screen's counterpart of ControleParametro; its plan pointer may be null
// because some boxes only change settings.
struct ControleConfiguracao {
    const char* nome;
    // The box's field in TConfiguracao, loaded and saved for every entry, whether or not the plan
    // reads it.
    bool TConfiguracao::*configuracao;
    bool EntradasPlano::*plano; // nullptr: the plan does not read this box
};

// Eleven boxes, three of which feed no plan input: chkbxConfigCusto, chkbxDesabilitaTriggers and
// chkbxConfigInfoContabil; the triggers box is the one the run's desabilitaTriggers field mirrors.
inline constexpr std::array<ControleConfiguracao, 11> ControlesConfiguracao{{
    {"chkbxConfigCentroCusto", &TConfiguracao::Config_CentroDeCusto,
     &EntradasPlano::chkbxConfigCentroCusto},
    {"chkbxConfigCusto", &TConfiguracao::Config_Custo, nullptr},
    {"chkbxConfigAlmox", &TConfiguracao::Config_Almox, &EntradasPlano::chkbxConfigAlmox},
    {"chkbxConfigForcaCondicaoPagamento", &TConfiguracao::Config_ForcaCondicaoPagamento,
     &EntradasPlano::chkbxConfigForcaCondicaoPagamento},
    {"chkbxConfigForcaRegraComercial", &TConfiguracao::Config_ForcaRegraComercial,
     &EntradasPlano::chkbxConfigForcaRegraComercial},
    {"chkbxConfigAcessos", &TConfiguracao::Config_Acessos, &EntradasPlano::chkbxConfigAcessos},
    {"chkbxConfigUsuarios", &TConfiguracao::Config_Usuarios, &EntradasPlano::chkbxConfigUsuarios},
    {"chkbxDesabilitaTriggers", &TConfiguracao::Config_DesabilitaTrigger, nullptr},
    {"chkbxConfigVersaoAntiga", &TConfiguracao::Config_VersaoAntiga,
     &EntradasPlano::chkbxConfigVersaoAntiga},
    {"chkbxConfigRegraICMS", &TConfiguracao::Config_RegraICMS,
     &EntradasPlano::chkbxConfigRegraICMS},
    {"chkbxConfigInfoContabil", &TConfiguracao::Config_InfoContabil, nullptr},
}};

} // namespace zuk
