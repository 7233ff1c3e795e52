#include "CodigosSaida.h"
#include "Comandos.h"
#include "execucao/OpcoesCopiaRegistro.h"
#include "execucao/Replicacao.h"
#include "execucao/TravaDestino.h"
#include "plataforma/Terminal.h"
#include "ProgressoTerminal.h"
#include "ResumoReplicacao.h"
#include "SessaoCli.h"
#include "SinaisCli.h"

#include <QElapsedTimer>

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
        return CodigoInterrupcao();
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

    PainelProgresso painel;
    ProgressoTerminal progresso(stderr, terminal::EhTerminal(stderr), opcoes.verbosidade);
    TelasTerminal telas;
    FacesReplicacao faces{painel, progresso, mensagens, telas};
    QElapsedTimer relogio;
    faces.execucaoIniciada = [&](const ResultadoReplicacao& vivo) {
        relogio.start();
        progresso.iniciar(&vivo);
        mensagens.antesDeMostrar([&progresso] { progresso.antesDeMensagem(); });
    };
    faces.execucaoTerminada = [&] {
        progresso.concluir();
        mensagens.antesDeMostrar({});
    };
    // The way of copying is the command line's; only the batch size comes from the settings.
    OpcoesCopia copia = OpcoesCopiaDoRegistro();
    copia.rapido = opcoes.rapido;
    copia.pularIguais = opcoes.pularIguais;
    const PedidoReplicacao pedido{
        sessao.usuario, sessao.configuracao,    sessao.parametros,        opcoes.filtro,
        sessao.data,    opcoes.esperarSegundos, QStringLiteral("zukcli"), copia};
    ResultadoReplicacao resultado;
    ResultadoExecucao execucao;
    try {
        execucao = Replicar(pedido, faces, resultado);
    } catch (const TravaOcupada& e) {
        throw FalhaCli(e.mensagem(), SaidaDestinoOcupado);
    }
    const int codigo = CodigoDaExecucao(execucao);
    const Resumo resumo{resultado,      execucao,    codigo,
                        sessao.usuario, sessao.data, relogio.nsecsElapsed() / 1e9};
    // What was written before a failure stays written: the summary says how far the run came.
    Escrever(opcoes.json ? JsonResumo(resumo) : TextoResumo(resumo).toUtf8());
    // The history's troubles never change the exit code, and are never kept quiet either.
    for (const QString& aviso : execucao.avisos)
        mensagens.mostrarMensagem(QStringLiteral("Aviso: ") + aviso);
    if (execucao.falha && execucao.status == StatusExecucao::Falhou)
        std::rethrow_exception(execucao.falha);
    if (execucao.status == StatusExecucao::Interrompida)
        mensagens.mostrarMensagem(execucao.erro);
    return codigo;
}

} // namespace zuk::cli
