#include "Sessao.h"

#include "FiltroData.h"
#include "Login.h"

namespace zuk {

void CarregarSessao(db::Connection& origem, const QString& usuario, TSessao& sessao,
                    const QDateTime& agora) {
    if (const std::optional<TConfiguracao> configuracao = LerConfiguracaoSistema(origem))
        sessao.configuracao = *configuracao;
    sessao.visiveis = CalcularLinhasVisiveis(sessao.configuracao);
    if (const std::optional<TParametros> parametros = LerParametrosUsuario(origem, usuario)) {
        sessao.parametros = *parametros;
        sessao.visiveis = CalcularLinhasVisiveis(sessao.configuracao);
    }
    sessao.dataFiltro = DataFiltroPosicao(sessao.parametros.ComboBoxID, agora);
    LembrarUsuario(usuario);
}

} // namespace zuk
