#pragma once

#include <QString>

namespace zuk::cli {

// zukcli(1), the manual page in man(7) format, written from the same tables as the help.
QString TextoManual();

} // namespace zuk::cli
