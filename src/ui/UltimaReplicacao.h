#pragma once

#include "db/Connection.h"

#include <QString>

namespace zuk {

// The replication screen's line "Última replicação: DD/MM/AAAA HH:MM — <status>", from the
// destination's history (the start in this machine's time); empty when there is no run to
// tell of or the history cannot be read: the line is a help, never an error.
QString TextoUltimaReplicacao(db::Connection& destino);

} // namespace zuk
