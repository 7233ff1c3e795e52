#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "erp/configuracao.h"
#include "erp/parametros.h"
#include "plan/MontarListaTabelas.h"
#include "ProgressoTerminal.h"
#include "replication/uReplicacaoLogica.h"
#include "replication/VerificacaoPlano.h"
#include "ResumoReplicacao.h"
#include "SessaoCli.h"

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

} // namespace

int ComandoReplicar(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens) {
    AbrirBancos(opcoes);
    const SessaoCli sessao = Entrar(opcoes, senha, mensagens);

    // The steps of the window's "Replicar", in its order.
    CarregarEmpresas(sessao.configuracao.Config_EmpOficial,
                     sessao.configuracao.Config_EmpContingencia);
    const EntradasPlano entradas = EntradasDoPlano(sessao);
    VerificarTabelasDoPlano(PrepararPlano(entradas).tabelas);
    MontarListaTabelas(entradas);
    PainelProgresso painel;
    painel.lblRepTabela = QStringLiteral("Carregando Tabelas...");
    if (opcoes.filtro)
        GravarFiltro(ConexaoOrigem(), sessao.usuario, *opcoes.filtro, mensagens);

    ProgressoTerminal progresso(stderr, isatty(STDERR_FILENO));
    TelasTerminal telas;
    AmbienteReplicacao ambiente{
        painel,     progresso, mensagens, telas, sessao.configuracao.Config_DesabilitaTrigger,
        sessao.data};
    G().InicioReplicacao = QDateTime::currentDateTime();
    QElapsedTimer relogio;
    relogio.start();
    progresso.iniciar(&ambiente.resultado);
    mensagens.antesDeMostrar([&progresso] { progresso.antesDeMensagem(); });

    const auto resumir = [&] {
        progresso.concluir();
        const double segundos = relogio.nsecsElapsed() / 1e9;
        Escrever(opcoes.json ? JsonResumo(ambiente.resultado, segundos)
                             : TextoResumo(ambiente.resultado, segundos).toUtf8());
    };
    try {
        ProcessarReplicacao(ambiente);
    } catch (...) {
        // What was written before the failure stays written: say how far the run came.
        resumir();
        throw;
    }
    resumir();
    return ambiente.resultado.falhas > 0 ? SaidaConcluidaComFalhas : SaidaConcluida;
}

} // namespace zuk::cli
