#pragma once

#include "ConfiguracaoSistema.h"
#include "core/Progresso.h"
#include "db/Connection.h"

#include <QString>

#include <array>
#include <optional>

namespace zuk {

// One user's row of TBZUKPARAMETROS; members carry the column names. The initial values are
// the row a first login creates: every switch off and the date filter at "Geral" (9).
struct TParametros {
    bool CadastrosGerais_Replicar = false;
    bool CadastrosGerais_Atualizar = false;
    bool CadastrosGerais_NCMReplicar = false;
    bool CadastrosGerais_NCMAtualizar = false;
    bool CadastrosGerais_CentroDeCusto = false;
    bool CadastrosGerais_InfoContabil = false;
    bool Clientes_Replicar = false;
    bool Clientes_Atualizar = false;
    bool Clientes_Regra = false;
    bool Produtos_Replicar = false;
    bool Produtos_Atualizar = false;
    bool Produtos_Custo = false;
    bool Produtos_Almox = false;
    bool Preco_Replicar = false;
    bool Preco_Atualizar = false;
    bool Forprod_Replicar = false;
    bool Forprod_Atualizar = false;
    bool Entrada_Replicar = false;
    int ComboBoxID = 9;

    friend bool operator==(const TParametros&, const TParametros&) = default;
};

// What the parameters screen shows before any row is loaded: only the inbound-invoice switch
// on, the date filter at "Geral".
TParametros ParametrosIniciaisTela();

// The eighteen switches by column name, in the table's column order: one list serves the
// load, the save and the lookup by name.
struct ColunaParametro {
    const char* coluna;
    bool TParametros::*chave;
};
inline constexpr std::array<ColunaParametro, 18> kColunasParametros{{
    {"CadastrosGerais_Replicar", &TParametros::CadastrosGerais_Replicar},
    {"CadastrosGerais_Atualizar", &TParametros::CadastrosGerais_Atualizar},
    {"CadastrosGerais_NCMReplicar", &TParametros::CadastrosGerais_NCMReplicar},
    {"CadastrosGerais_NCMAtualizar", &TParametros::CadastrosGerais_NCMAtualizar},
    {"CadastrosGerais_CentroDeCusto", &TParametros::CadastrosGerais_CentroDeCusto},
    {"CadastrosGerais_InfoContabil", &TParametros::CadastrosGerais_InfoContabil},
    {"Clientes_Replicar", &TParametros::Clientes_Replicar},
    {"Clientes_Atualizar", &TParametros::Clientes_Atualizar},
    {"Clientes_Regra", &TParametros::Clientes_Regra},
    {"Produtos_Replicar", &TParametros::Produtos_Replicar},
    {"Produtos_Atualizar", &TParametros::Produtos_Atualizar},
    {"Produtos_Custo", &TParametros::Produtos_Custo},
    {"Produtos_Almox", &TParametros::Produtos_Almox},
    {"Preco_Replicar", &TParametros::Preco_Replicar},
    {"Preco_Atualizar", &TParametros::Preco_Atualizar},
    {"Forprod_Replicar", &TParametros::Forprod_Replicar},
    {"Forprod_Atualizar", &TParametros::Forprod_Atualizar},
    {"Entrada_Replicar", &TParametros::Entrada_Replicar},
}};

// The switch of a column name (any letter case); nullptr when the name is not one of the
// eighteen.
bool* ChaveParametro(TParametros& parametros, const QString& coluna);

inline const QString kMensagemParametrosSalvos = QStringLiteral("Parâmetros salvos com sucesso.");
inline const QString kPrefixoErroParametros = QStringLiteral("Erro ao salvar os parâmetros: ");
inline const QString kPrefixoErroFiltro = QStringLiteral("Erro ao salvar o filtro: ");

// The user's row. At a user's first login there is none: the row is created with every switch
// off and position 9, and the answer is nullopt, so the screen keeps the states it shows.
// A NULL switch reads as off, a NULL position as 0. Database errors go on to the caller.
std::optional<TParametros> LerParametrosUsuario(db::Connection& conexao, const QString& usuario);

// The user's row, reading only: nullopt when there is none (nothing is created).
std::optional<TParametros> BuscarParametrosUsuario(db::Connection& conexao, const QString& usuario);

// Which optional rows of the parameters screen are shown. Hiding a row leaves its switch as it
// is: hidden switches are still loaded and stored.
struct TVisibilidadeLinhas {
    bool layCentroCusto = false;
    bool layInfoContabil = false;
    bool layCusto = false;
    bool layAlmox = false;

    friend bool operator==(const TVisibilidadeLinhas&, const TVisibilidadeLinhas&) = default;
};
TVisibilidadeLinhas CalcularLinhasVisiveis(const TConfiguracao& configuracao);

// Stores the eighteen switches (not the filter) in the user's existing row and confirms with
// "Parâmetros salvos com sucesso."; a failure is told as "Erro ao salvar os parâmetros: " and
// the error's message. Never throws; true when the statement ran.
bool GravarParametros(db::Connection& conexao, const QString& usuario,
                      const TParametros& parametros, Mensagens& mensagens);

// Stores the date filter's position in the user's existing row, without confirmation; a
// failure is told as "Erro ao salvar o filtro: " and the error's message, and the replication
// goes on. Never throws; true when the statement ran.
bool GravarFiltro(db::Connection& conexao, const QString& usuario, int posicao,
                  Mensagens& mensagens);

} // namespace zuk
