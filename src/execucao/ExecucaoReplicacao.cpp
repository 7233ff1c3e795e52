/*
 * Runs one replication under the destination lock and keeps its history. TextoStatus gives each
 * outcome the word stored in the history's STATUS column, and DescricaoStatus turns those words
 * into readable ones. ExecutarReplicacaoControlada takes the lock, opens a HistoricoExecucao and
 * hangs it on the environment as observer. It then runs ProcessarReplicacao and turns any
 * exception into a status. It closes the history with the engine's counts, and only after that
 * releases or abandons the lock.
 */
#include "ExecucaoReplicacao.h"

#include "core/Falhas.h"
#include "core/Parada.h"
#include "core/PastaLogs.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "HistoricoExecucao.h"
#include "TravaDestino.h"

namespace zuk {

// Falhou breaks out to the final return, so any value outside the four cases also maps to
// "falhou".
QString TextoStatus(StatusExecucao status) {
    switch (status) {
    case StatusExecucao::Concluida:
        return QStringLiteral("concluida");
    case StatusExecucao::ConcluidaComFalhas:
        return QStringLiteral("concluida_com_falhas");
    case StatusExecucao::Interrompida:
        return QStringLiteral("interrompida");
    case StatusExecucao::Falhou:
        break;
    }
    return QStringLiteral("falhou");
}

QString DescricaoStatus(StatusExecucao status) {
    return DescricaoStatus(TextoStatus(status));
}

QString DescricaoStatus(const QString& texto) {
    if (texto == TextoStatus(StatusExecucao::Concluida))
        return QStringLiteral("concluída");
    if (texto == TextoStatus(StatusExecucao::ConcluidaComFalhas))
        return QStringLiteral("concluída com falhas");
    if (texto == kStatusEmAndamento)
        return QStringLiteral("em andamento");
    return texto; // "falhou", "interrompida"
}

namespace {

// Rethrows the captured exception to classify it by type: only ReplicacaoInterrompida counts as a
// stop, and anything else is a failure.
StatusExecucao StatusDaFalha(const std::exception_ptr& falha) {
    try {
        std::rethrow_exception(falha);
    } catch (const ReplicacaoInterrompida&) {
        return StatusExecucao::Interrompida;
    } catch (...) {
        return StatusExecucao::Falhou;
    }
}

FimExecucao FimDaExecucao(const ResultadoExecucao& r, const ResultadoReplicacao& resultado) {
    FimExecucao fim;
    fim.status = TextoStatus(r.status);
    fim.fim = r.fim;
    // Assigns through the ContagemLinhas base so the engine's row counters are copied in one step.
    static_cast<ContagemLinhas&>(fim) = resultado;
    // Counts only the cleanups actually run: three listed with two executed gives 2.
    for (const Limpeza& l : resultado.limpezas)
        fim.limpezas += l.executada ? 1 : 0;
    fim.erro = r.erro;
    return fim;
}

} // namespace

ResultadoExecucao ExecutarReplicacaoControlada(AmbienteReplicacao& ambiente,
                                               const PedidoExecucao& pedido) {
    ResultadoExecucao r;
    r.inicio = QDateTime::currentDateTime();
    // A log folder gone since start-up would end the run at its first refused row.
    if (G().argumentos.gravaLogs())
        VerificarPastaLogs();
    // Taken before the history is opened, so a throw from the lock leaves no history row behind.
    TravaDestino trava(TitularDestaExecucao(pedido.usuario, ambiente.desabilitaTriggers),
                       pedido.esperarSegundos);
    InicioExecucao inicio;
    inicio.programa = pedido.programa;
    inicio.usuario = pedido.usuario;
    inicio.dataFiltro = ambiente.data;
    inicio.trava = trava.token();
    inicio.modo = TextoModoCopia(ambiente.copia);
    inicio.inicio = r.inicio;
    QString avisoDias;
    inicio.diasRetencao = DiasHistorico(&avisoDias);
    HistoricoExecucao historico(ConexaoDestino(), inicio);
    // Cleared below before `historico` goes out of scope, because the environment outlives this
    // function and must not keep a dangling observer.
    ambiente.observador = &historico;
    try {
        ProcessarReplicacao(ambiente);
        r.status = ambiente.resultado.falhas > 0 ? StatusExecucao::ConcluidaComFalhas
                                                 : StatusExecucao::Concluida;
    } catch (...) {
        r.falha = std::current_exception();
        r.status = StatusDaFalha(r.falha);
        r.erro = MensagemDaFalha(r.falha);
    }
    ambiente.observador = nullptr;
    r.fim = QDateTime::currentDateTime();
    // Written once the status is known and before the lock is touched, so the run's row holds its
    // outcome even when releasing the lock then fails.
    historico.terminar(FimDaExecucao(r, ambiente.resultado));
    r.execucao = historico.id();
    if (!avisoDias.isEmpty())
        r.avisos << avisoDias;
    r.avisos << historico.avisos();
    // Triggers still off: the lock row is left behind so the next login's recovery can switch them
    // on.
    if (ambiente.triggersPendentes) {
        trava.abandonar();
    } else {
        try {
            trava.liberar();
        } catch (...) {
            // The row stays: its holder stops beating and the next run takes it over.
        }
    }
    return r;
}

} // namespace zuk
