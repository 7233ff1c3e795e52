/*
 * Fills a TSessao after login through one shared sequence. CarregarSessao and LerSessao differ
 * only in how the user's parameters are read and in whether the user is remembered.
 */
#include "Sessao.h"

#include "FiltroData.h"
#include "Login.h"

namespace zuk {

namespace {

// The loading steps in their order; `lerParametros` gives the user's row, as the caller reads
// it.
template <typename LerParametros>
void Carregar(db::Connection& origem, TSessao& sessao, const QDateTime& agora,
              LerParametros lerParametros) {
    // With no configuration read, the session keeps the one it already holds.
    if (const std::optional<TConfiguracao> configuracao = LerConfiguracaoSistema(origem))
        sessao.configuracao = *configuracao;
    sessao.visiveis = CalcularLinhasVisiveis(sessao.configuracao);
    if (const std::optional<TParametros> parametros = lerParametros()) {
        sessao.parametros = *parametros;
        sessao.visiveis = CalcularLinhasVisiveis(sessao.configuracao);
    }
    // Needs parametros.ComboBoxID, so it must follow the parameters step. Without a row it uses
    // the initial ComboBoxID.
    sessao.dataFiltro = DataFiltroPosicao(sessao.parametros.ComboBoxID, agora);
}

} // namespace

void CarregarSessao(db::Connection& origem, const QString& usuario, TSessao& sessao,
                    const QDateTime& agora) {
    Carregar(origem, sessao, agora, [&] { return LerParametrosUsuario(origem, usuario); });
    // Only after loading returns, so a database error leaves the user unremembered.
    LembrarUsuario(usuario);
}

void LerSessao(db::Connection& origem, const QString& usuario, TSessao& sessao,
               const QDateTime& agora) {
    Carregar(origem, sessao, agora, [&] { return BuscarParametrosUsuario(origem, usuario); });
}

} // namespace zuk
