#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "ui/CaixaMensagens.h"
#include "ui/uFrmPrincipal.h"

#include <QApplication>

int main(int argc, char** argv) {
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
