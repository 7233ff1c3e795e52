#include "SinaisCli.h"

#include "CodigosSaida.h"
#include "core/Parada.h"

#include <QtGlobal>

#include <csignal>

namespace zuk::cli {

namespace {

void AoSinal(int sinal) {
    if (ParadaPedida()) {
        // Asked twice: the default action, now.
        std::signal(sinal, SIG_DFL);
        std::raise(sinal);
        return;
    }
    PedirParada(sinal);
}

} // namespace

void IgnorarPipeFechado() {
#ifdef Q_OS_UNIX
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void PararNoSinal() {
#ifdef Q_OS_UNIX
    for (int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction acao {};
        acao.sa_handler = AoSinal;
        sigemptyset(&acao.sa_mask);
        struct sigaction antes {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler != SIG_IGN)
            sigaction(sinal, &acao, nullptr);
    }
#else
    std::signal(SIGINT, AoSinal);
    std::signal(SIGTERM, AoSinal);
#endif
}

int CodigoInterrupcao() {
    return SinalDaParada() == SIGINT ? SaidaInterrompidaSigint : SaidaInterrompidaSigterm;
}

} // namespace zuk::cli
