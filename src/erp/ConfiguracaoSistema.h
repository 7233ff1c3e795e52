#pragma once

#include "core/Progresso.h"
#include "db/Connection.h"

#include <QString>

#include <array>
#include <optional>

namespace zuk {

// The system configuration as one row of TBZUKCONFIG; members carry the column names, and the
// initial values are the table's defaults (also the configuration screen's initial states).
struct TConfiguracao {
    bool Config_CentroDeCusto = false;
    bool Config_Custo = false;
    bool Config_Almox = false;
    bool Config_ForcaCondicaoPagamento = true;
    bool Config_RegraICMS = false;
    bool Config_ForcaRegraComercial = true;
    bool Config_Acessos = false;
    bool Config_Usuarios = false;
    bool Config_DesabilitaTrigger = true;
    bool Config_VersaoAntiga = false;
    bool Config_InfoContabil = false;
    QString Config_EmpOficial = QStringLiteral("001");
    QString Config_EmpContingencia = QStringLiteral("001");

    friend bool operator==(const TConfiguracao&, const TConfiguracao&) = default;
};

// The eleven boxes by column name, in the table's column order: one list serves the load,
// the save and the lookup by name.
struct ColunaConfiguracao {
    const char* coluna;
    bool TConfiguracao::*caixa;
};
inline constexpr std::array<ColunaConfiguracao, 11> kColunasConfiguracao{{
    {"Config_CentroDeCusto", &TConfiguracao::Config_CentroDeCusto},
    {"Config_Custo", &TConfiguracao::Config_Custo},
    {"Config_Almox", &TConfiguracao::Config_Almox},
    {"Config_ForcaCondicaoPagamento", &TConfiguracao::Config_ForcaCondicaoPagamento},
    {"Config_RegraICMS", &TConfiguracao::Config_RegraICMS},
    {"Config_ForcaRegraComercial", &TConfiguracao::Config_ForcaRegraComercial},
    {"Config_Acessos", &TConfiguracao::Config_Acessos},
    {"Config_Usuarios", &TConfiguracao::Config_Usuarios},
    {"Config_DesabilitaTrigger", &TConfiguracao::Config_DesabilitaTrigger},
    {"Config_VersaoAntiga", &TConfiguracao::Config_VersaoAntiga},
    {"Config_InfoContabil", &TConfiguracao::Config_InfoContabil},
}};

// The box of a column name (any letter case); nullptr when the name is not one of the eleven.
bool* CaixaConfiguracao(TConfiguracao& configuracao, const QString& coluna);

inline const QString kMensagemEmpresaInvalida = QStringLiteral("Informe a empresa corretamente");
inline const QString kMensagemConfiguracaoSalva =
    QStringLiteral("Configurações salvas com sucesso.");
inline const QString kPrefixoErroConfiguracao =
    QStringLiteral("Erro ao aplicar as configurações: ");

// The first row of TBZUKCONFIG; nullopt for an empty table (the controls then keep what they
// show). Database errors go on to the caller.
std::optional<TConfiguracao> LerConfiguracaoSistema(db::Connection& conexao);

// Writes the configuration to every row of the table (which is kept at one row) and confirms
// with "Configurações salvas com sucesso.". Database errors go on to the caller.
void GravarConfiguracao(db::Connection& conexao, const TConfiguracao& configuracao,
                        Mensagens& mensagens);

// Whether the company code is in the origin's company register. The code travels as a quoted
// literal with its single quotes doubled.
bool EmpresaExiste(db::Connection& conexao, const QString& codigo);

// Copies the two codes, as they stand, into EmpresaOficial and EmpresaContingencia.
void GuardarEmpresas(const QString& oficial, const QString& contingencia);

enum class DesfechoConfiguracao {
    Salva,
    EmpresaOficialInvalida,      // focus to edtConfigEmpresaOrigem
    EmpresaContingenciaInvalida, // focus to edtConfigEmpresaContigencia
    Falhou,                      // the save's error was shown; the screen stays
};

struct ResultadoConfiguracao {
    DesfechoConfiguracao desfecho = DesfechoConfiguracao::Salva;
    QString campoFoco; // object name of the field to focus, for the two company refusals
};

// The "Gravar" of the configuration screen: both company codes must exist in the origin
// (official first; only the first refusal is told), then the save, whose failure is told as
// "Erro ao aplicar as configurações: " and the error's message. Errors of the company checks
// go on to the caller.
ResultadoConfiguracao SalvarConfiguracao(db::Connection& conexao, const TConfiguracao& configuracao,
                                         Mensagens& mensagens);

} // namespace zuk
