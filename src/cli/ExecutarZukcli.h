#pragma once

#include <QStringList>

namespace zuk::cli {

// The whole of zukcli: reads the arguments (without the program name), runs the command and
// gives the exit code (CodigosSaida.h).
int ExecutarZukcli(const QStringList& argumentos);

} // namespace zuk::cli
