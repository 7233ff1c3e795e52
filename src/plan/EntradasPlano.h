#pragma once

#include <QString>

#include <array>

namespace zuk {

// What the plan is built from: the states of the group switches and of the configuration
// boxes at the moment a replication starts (hidden switches count with the state they hold),
// and the contingency company's code. Each field is named after its control; the comment
// gives the column it is stored in.
struct EntradasPlano {
    // Group switches (TBZUKPARAMETROS)
    bool chkbxParametrosCadastrosGeraisReplicar = false;        // CadastrosGerais_Replicar
    bool chkbxParametrosCadastrosGeraisAtualizar = false;       // CadastrosGerais_Atualizar
    bool chkbxParametrosCadastrosGeraisNBMNCMReplicar = false;  // CadastrosGerais_NCMReplicar
    bool chkbxParametrosCadastrosGeraisNBMNCMAtualizar = false; // CadastrosGerais_NCMAtualizar
    bool chkbxParametrosInfoContabil = false;                   // CadastrosGerais_InfoContabil
    bool chkbxParametrosCentroCusto = false;                    // CadastrosGerais_CentroDeCusto
    bool chkbxParametrosClientesReplicar = false;               // Clientes_Replicar
    bool chkbxParametrosClientesAtualizar = false;              // Clientes_Atualizar
    bool chkbxParametrosClientesRegra = false;                  // Clientes_Regra
    bool chkbxParametrosProdutosReplicar = false;               // Produtos_Replicar
    bool chkbxParametrosProdutosAtualizar = false;              // Produtos_Atualizar
    bool chkbxParametrosProdutosCusto = false;                  // Produtos_Custo
    bool chkbxParametrosProdutosAlmox = false;                  // Produtos_Almox
    bool chkbxParametrosPrecoReplicar = false;                  // Preco_Replicar
    bool chkbxParametrosPrecoAtualizar = false;                 // Preco_Atualizar
    bool chkbxParametrosForProdReplicar = false;                // Forprod_Replicar
    bool chkbxParametrosForProdAtualizar = false;               // Forprod_Atualizar
    bool chkbxParametrosEntrada = false;                        // Entrada_Replicar

    // Configuration boxes (TBZUKCONFIG)
    bool chkbxConfigUsuarios = false;               // Config_Usuarios
    bool chkbxConfigAcessos = false;                // Config_Acessos
    bool chkbxConfigCentroCusto = false;            // Config_CentroDeCusto
    bool chkbxConfigRegraICMS = false;              // Config_RegraICMS
    bool chkbxConfigAlmox = false;                  // Config_Almox
    bool chkbxConfigVersaoAntiga = false;           // Config_VersaoAntiga
    bool chkbxConfigForcaCondicaoPagamento = false; // Config_ForcaCondicaoPagamento
    bool chkbxConfigForcaRegraComercial = false;    // Config_ForcaRegraComercial

    // The contingency company's code as typed in "Empresa Contigência" (EmpresaContingencia);
    // used only by the clean-up statements.
    QString EmpresaContingencia;
};

// Each input by the name of its control, for whoever holds the controls' states by name (the
// window's controls, the stored columns' table, the tests).
struct ControlePlano {
    const char* nome;
    bool EntradasPlano::*membro;
};

inline constexpr std::array<ControlePlano, 26> kControlesPlano{{
    {"chkbxParametrosCadastrosGeraisReplicar",
     &EntradasPlano::chkbxParametrosCadastrosGeraisReplicar},
    {"chkbxParametrosCadastrosGeraisAtualizar",
     &EntradasPlano::chkbxParametrosCadastrosGeraisAtualizar},
    {"chkbxParametrosCadastrosGeraisNBMNCMReplicar",
     &EntradasPlano::chkbxParametrosCadastrosGeraisNBMNCMReplicar},
    {"chkbxParametrosCadastrosGeraisNBMNCMAtualizar",
     &EntradasPlano::chkbxParametrosCadastrosGeraisNBMNCMAtualizar},
    {"chkbxParametrosInfoContabil", &EntradasPlano::chkbxParametrosInfoContabil},
    {"chkbxParametrosCentroCusto", &EntradasPlano::chkbxParametrosCentroCusto},
    {"chkbxParametrosClientesReplicar", &EntradasPlano::chkbxParametrosClientesReplicar},
    {"chkbxParametrosClientesAtualizar", &EntradasPlano::chkbxParametrosClientesAtualizar},
    {"chkbxParametrosClientesRegra", &EntradasPlano::chkbxParametrosClientesRegra},
    {"chkbxParametrosProdutosReplicar", &EntradasPlano::chkbxParametrosProdutosReplicar},
    {"chkbxParametrosProdutosAtualizar", &EntradasPlano::chkbxParametrosProdutosAtualizar},
    {"chkbxParametrosProdutosCusto", &EntradasPlano::chkbxParametrosProdutosCusto},
    {"chkbxParametrosProdutosAlmox", &EntradasPlano::chkbxParametrosProdutosAlmox},
    {"chkbxParametrosPrecoReplicar", &EntradasPlano::chkbxParametrosPrecoReplicar},
    {"chkbxParametrosPrecoAtualizar", &EntradasPlano::chkbxParametrosPrecoAtualizar},
    {"chkbxParametrosForProdReplicar", &EntradasPlano::chkbxParametrosForProdReplicar},
    {"chkbxParametrosForProdAtualizar", &EntradasPlano::chkbxParametrosForProdAtualizar},
    {"chkbxParametrosEntrada", &EntradasPlano::chkbxParametrosEntrada},
    {"chkbxConfigUsuarios", &EntradasPlano::chkbxConfigUsuarios},
    {"chkbxConfigAcessos", &EntradasPlano::chkbxConfigAcessos},
    {"chkbxConfigCentroCusto", &EntradasPlano::chkbxConfigCentroCusto},
    {"chkbxConfigRegraICMS", &EntradasPlano::chkbxConfigRegraICMS},
    {"chkbxConfigAlmox", &EntradasPlano::chkbxConfigAlmox},
    {"chkbxConfigVersaoAntiga", &EntradasPlano::chkbxConfigVersaoAntiga},
    {"chkbxConfigForcaCondicaoPagamento", &EntradasPlano::chkbxConfigForcaCondicaoPagamento},
    {"chkbxConfigForcaRegraComercial", &EntradasPlano::chkbxConfigForcaRegraComercial},
}};

} // namespace zuk
