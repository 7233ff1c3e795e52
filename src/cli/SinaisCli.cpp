/*
 * Wraps the terminal's signal handling for zukcli and maps the stop signal to its exit code.
 */
#include "SinaisCli.h"

#include "CodigosSaida.h"
#include "core/Parada.h"
#include "plataforma/Terminal.h"

#include <csignal>

namespace zuk::cli {

void IgnorarPipeFechado() {
    terminal::IgnorarPipeFechado();
}

void PararNoSinal() {
    terminal::PararNoPedido([](int sinal) { PedirParada(sinal); });
}

// Any signal other than SIGINT, SIGHUP included, maps to the SIGTERM exit code.
int CodigoInterrupcao() {
    return SinalDaParada() == SIGINT ? SaidaInterrompidaSigint : SaidaInterrompidaSigterm;
}

} // namespace zuk::cli
