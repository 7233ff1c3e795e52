#pragma once

#include <QString>

namespace zuk::cli {

// The password for the login: the environment variable ZUK_SENHA when it is set (even empty),
// else asked on the terminal without echo. Never from the command line. Throws ErroUso when
// there is neither (no terminal to ask on, as under cron without ZUK_SENHA).
QString LerSenha();

} // namespace zuk::cli
