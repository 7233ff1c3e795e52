#pragma once

#include "replication/CopiadorTabela.h"

namespace zuk {

// How this machine copies, from the settings: "ModoRapido" turns the fast path on, "PularIguais"
// (with it) leaves equal rows alone, "TamanhoLote" gives the rows per batch (1 to
// kTamanhoLoteMaximo; anything else keeps kTamanhoLotePadrao). A switch is on when its value is
// "1", "S", "SIM" or "TRUE" in any case of letters, off otherwise (also when missing).
OpcoesCopia OpcoesCopiaDoRegistro();

} // namespace zuk
