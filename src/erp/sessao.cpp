/*
 * Loads a TSessao after login: configuration, visible rows, the user's parameters, then the filter
 * date from ComboBoxID. The user is remembered last, so a database error leaves it unremembered.
 */
#include "sessao.h"

#include "filtro_data.h"
#include "login.h"

namespace zuk {

void CarregarSessao(db::Connection& origem, const QString& usuario, TSessao& sessao,
                    const QDateTime& agora) {
    if (const std::optional<TConfiguracao> configuracao = CarregarConfiguracao(origem))
        sessao.configuracao = *configuracao;
    sessao.visiveis = AplicarConfiguracao(sessao.configuracao);
    if (const std::optional<TParametros> parametros = CarregarParametros(origem, usuario)) {
        sessao.parametros = *parametros;
        sessao.visiveis = AplicarConfiguracao(sessao.configuracao);
    }
    sessao.dataFiltro = DataFiltroPosicao(sessao.parametros.ComboBoxID, agora);
    LembrarUsuario(usuario);
}

} // namespace zuk
