#pragma once

#include "erp/ConfiguracaoSistema.h"
#include "erp/Parametros.h"
#include "plan/EntradasPlano.h"

#include <QString>

namespace zuk {

// The plan's inputs from a working copy of the configuration and of the user's switches, each
// input taken from the column its control holds (ControlesSessao.h): the window reads its
// controls into that copy, zukcli has it from the login.
EntradasPlano EntradasDoPlano(const TConfiguracao& configuracao, const TParametros& parametros,
                              const QString& EmpresaContingencia);

} // namespace zuk
