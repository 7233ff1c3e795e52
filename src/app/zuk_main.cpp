#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "ui/CaixaMensagens.h"
#include "ui/uFrmPrincipal.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the window system is reached: works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zuk %s\n", qPrintable(zuk::VersaoArquivo()));
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUK"));
    zuk::G().argumentos = zuk::LerArgumentos(QApplication::arguments().mid(1));
    // The connections are defined before the window exists; they open when it is shown.
    zuk::CriarConexoes();
    int codigo = 0;
    {
        zuk::CaixaMensagens caixa;
        zuk::TfrmTelaPrincipal frmTelaPrincipal(caixa);
        frmTelaPrincipal.show();
        codigo = QApplication::exec();
    }
    zuk::LiberarConexoes();
    return codigo;
}
