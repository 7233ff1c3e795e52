#pragma once

#include "Falhas.h"

#include <QString>

namespace zuk {

// A request to stop the run in hand at its next row: set by a signal handler in zukcli and by
// the window's Esc or close; read by the engine between rows and between tables. Safe to set
// from a signal handler.
void PedirParada(int sinal = 0);
bool ParadaPedida();
// The signal that asked for the stop (0 when the user asked in the window).
int SinalDaParada();
// Forgets the request: each run starts without one.
void LimparParada();

// Thrown where the engine notices the request: the run then ends as a failed run ends.
class ReplicacaoInterrompida : public ErroZuk {
public:
    ReplicacaoInterrompida();
};

// Throws ReplicacaoInterrompida when a stop was asked for.
void VerificarParada();

} // namespace zuk
