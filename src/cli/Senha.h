#pragma once

#include <QString>

#include <optional>

namespace zuk::cli {

// The password for the login, never from the command line: the first line of `arquivo` when
// given (--senha-arquivo; refused when group or others may read it), else the environment
// variable ZUK_SENHA when it is set (even empty), else asked on the terminal without echo.
// Throws ErroUso when the file cannot be used, or when there is no way to get it (no terminal
// to ask on, as under cron without ZUK_SENHA).
QString LerSenha(const std::optional<QString>& arquivo = std::nullopt);

} // namespace zuk::cli
