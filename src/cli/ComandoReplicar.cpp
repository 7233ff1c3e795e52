#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/parada.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "erp/configuracao.h"
#include "erp/parametros.h"
#include "execucao/ExecucaoReplicacao.h"
#include "execucao/TravaDestino.h"
#include "plan/MontarListaTabelas.h"
#include "ProgressoTerminal.h"
#include "replication/VerificacaoPlano.h"
#include "ResumoReplicacao.h"
#include "SessaoCli.h"
#include "SinaisCli.h"

#include <csignal>
#include <QDateTime>
#include <QElapsedTimer>
#include <unistd.h>

namespace zuk::cli {

namespace {

// zukcli has no screens to switch between: the progress goes to stderr all along.
class TelasTerminal : public TelasReplicacao {
public:
    void mostrarTelaStatus() override {}
    void mostrarTelaReplicador() override {}
};

int CodigoDaExecucao(const ResultadoExecucao& r) {
    switch (r.status) {
    case StatusExecucao::Concluida:
        return SaidaConcluida;
    case StatusExecucao::ConcluidaComFalhas:
        return SaidaConcluidaComFalhas;
    case StatusExecucao::Interrompida:
        return SinalDaParada() == SIGINT ? SaidaInterrompidaSigint : SaidaInterrompidaSigterm;
    case StatusExecucao::Falhou:
        break;
    }
    return SaidaFalhou;
}

} // namespace

int ComandoReplicar(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens) {
    // A signal from here on stops the run cleanly instead of leaving the destination's
    // triggers off.
    PararNoSinal();
    AbrirBancos(opcoes);
    const SessaoCli sessao = Entrar(opcoes, senha, mensagens);

    // The steps of the window's "Replicar", in its order.
    CarregarEmpresas(sessao.configuracao.Config_EmpOficial,
                     sessao.configuracao.Config_EmpContingencia);
    const EntradasPlano entradas = EntradasDoPlano(sessao);
    VerificarTabelasDoPlano(PrepararPlano(entradas).tabelas);
    const Plano plano = MontarListaTabelas(entradas);
    PainelProgresso painel;
    painel.lblRepTabela = QStringLiteral("Carregando Tabelas...");
    if (opcoes.filtro)
        GravarFiltro(ConexaoOrigem(), sessao.usuario, *opcoes.filtro, mensagens);

    ProgressoTerminal progresso(stderr, isatty(STDERR_FILENO));
    TelasTerminal telas;
    AmbienteReplicacao ambiente{
        painel,      progresso,     mensagens, telas, sessao.configuracao.Config_DesabilitaTrigger,
        sessao.data, plano.limpezas};
    G().InicioReplicacao = QDateTime::currentDateTime();
    QElapsedTimer relogio;
    relogio.start();
    progresso.iniciar(&ambiente.resultado);
    mensagens.antesDeMostrar([&progresso] { progresso.antesDeMensagem(); });

    ResultadoExecucao execucao;
    try {
        execucao = ExecutarReplicacaoControlada(
            ambiente, PedidoExecucao{sessao.usuario, opcoes.esperarSegundos});
    } catch (const TravaOcupada& e) {
        throw FalhaCli(e.mensagem(), SaidaDestinoOcupado);
    }
    progresso.concluir();
    const int codigo = CodigoDaExecucao(execucao);
    const Resumo resumo{ambiente.resultado, execucao,    codigo,
                        sessao.usuario,     sessao.data, relogio.nsecsElapsed() / 1e9};
    // What was written before a failure stays written: the summary says how far the run came.
    Escrever(opcoes.json ? JsonResumo(resumo) : TextoResumo(resumo).toUtf8());
    if (execucao.falha && execucao.status == StatusExecucao::Falhou)
        std::rethrow_exception(execucao.falha);
    if (execucao.status == StatusExecucao::Interrompida)
        mensagens.mostrarMensagem(execucao.erro);
    return codigo;
}

} // namespace zuk::cli
