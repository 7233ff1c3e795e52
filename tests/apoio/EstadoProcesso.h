#pragma once

#include <QString>

namespace zuk::teste {

// The process-wide state as a fresh program start leaves it: the globals G() as built, no plan
// in ListaTabelas(), both connections released, no stop request. Every test calls it in init()
// and cleanup(), so no test sees what another left behind.
void ReiniciarEstado();

// The per-user settings file (connections, last user) of this test program.
QString ArquivoConfiguracoes();
// As on a machine where ZUK never ran: the settings' organisation folder removed (or a file
// that stands in its place). Ends the program when the settings home is not the test's own
// (XDG_CONFIG_HOME unset), so that it can never wipe a developer's settings.
void ApagarConfiguracoes();

} // namespace zuk::teste
