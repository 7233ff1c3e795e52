/*
 * Runs zukcli as a console Qt program; ExecutarZukcli gets the arguments after the program name
 * and returns the exit code.
 */
#include "cli/ExecutarZukcli.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList argumentos = QCoreApplication::arguments();
    // The first entry is the program itself, which the command table does not know.
    argumentos.removeFirst();
    return zuk::cli::ExecutarZukcli(argumentos);
}
