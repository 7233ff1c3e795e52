// Writes zukcli(1) from zukcli's own option table, at build time:  zuk_gerar_manual SAIDA
#include "cli/ManualCli.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Uso: zuk_gerar_manual ARQUIVO\n", stderr);
        return 2;
    }
    QFile saida(QFile::decodeName(argv[1]));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        saida.write(zuk::cli::TextoManual().toUtf8()) < 0) {
        std::fprintf(stderr, "zuk_gerar_manual: %s\n", qPrintable(saida.errorString()));
        return 1;
    }
    return 0;
}
