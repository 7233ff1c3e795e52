#pragma once

#include "CatalogoPlano.h"
#include "EntradasPlano.h"

namespace zuk {

struct FlagsPlano {
    bool ApenasInserir = false;
    bool ApenasAtualizar = false;
};

// The two flags of an entry under its condition: each is on only when every control named for
// it is on. Inbound invoices are never updated: that group has no update switch.
FlagsPlano FlagsCondicao(Condicao condicao, const EntradasPlano& e);

} // namespace zuk
