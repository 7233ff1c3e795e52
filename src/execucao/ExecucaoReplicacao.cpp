#include "ExecucaoReplicacao.h"

#include "core/Falhas.h"
#include "core/Parada.h"
#include "core/PastaLogs.h"
#include "core/uGlobals.h"
#include "TravaDestino.h"

namespace zuk {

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

namespace {

StatusExecucao StatusDaFalha(const std::exception_ptr& falha) {
    try {
        std::rethrow_exception(falha);
    } catch (const ReplicacaoInterrompida&) {
        return StatusExecucao::Interrompida;
    } catch (...) {
        return StatusExecucao::Falhou;
    }
}

} // namespace

ResultadoExecucao ExecutarReplicacaoControlada(AmbienteReplicacao& ambiente,
                                               const PedidoExecucao& pedido) {
    ResultadoExecucao r;
    r.inicio = QDateTime::currentDateTime();
    // A log folder gone since start-up would end the run at its first refused row.
    if (G().argumentos.gravaLogs())
        VerificarPastaLogs();
    TravaDestino trava(TitularDestaExecucao(pedido.usuario, ambiente.desabilitaTriggers),
                       pedido.esperarSegundos);
    try {
        ProcessarReplicacao(ambiente);
        r.status = ambiente.resultado.falhas > 0 ? StatusExecucao::ConcluidaComFalhas
                                                 : StatusExecucao::Concluida;
    } catch (...) {
        r.falha = std::current_exception();
        r.status = StatusDaFalha(r.falha);
        r.erro = MensagemDaFalha(r.falha);
    }
    if (ambiente.triggersPendentes) {
        trava.abandonar();
    } else {
        try {
            trava.liberar();
        } catch (...) {
            // The row stays: its holder stops beating and the next run takes it over.
        }
    }
    r.fim = QDateTime::currentDateTime();
    return r;
}

} // namespace zuk
