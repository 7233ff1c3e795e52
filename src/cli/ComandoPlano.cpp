/*
 * Logs in, stores the configured company codes and builds the replication plan the same way a
 * replication would. It then prints the plan with the session's date and the two companies, as
 * text or JSON, without copying anything. The exit code is 0.
 */
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uGlobals.h"
#include "erp/ConfiguracaoSistema.h"
#include "execucao/EntradasDoPlano.h"
#include "PlanoJson.h"
#include "SessaoCli.h"

namespace zuk::cli {

int ComandoPlano(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens) {
    AbrirBancos(opcoes);
    const SessaoCli sessao = Entrar(opcoes, senha, mensagens);
    // As at the start of a replication: the codes of the configuration in force.
    GuardarEmpresas(sessao.configuracao.Config_EmpOficial,
                    sessao.configuracao.Config_EmpContingencia);
    PlanoImpresso p;
    p.data = sessao.data;
    p.desdeUltima = sessao.desdeUltima;
    p.empresaOficial = G().EmpresaOficial;
    p.empresaContingencia = G().EmpresaContingencia;
    p.plano = PrepararPlano(
        EntradasDoPlano(sessao.configuracao, sessao.parametros, G().EmpresaContingencia));
    if (opcoes.json)
        Escrever(JsonPlano(p));
    else
        Escrever(TextoPlano(p));
    return SaidaConcluida;
}

} // namespace zuk::cli
