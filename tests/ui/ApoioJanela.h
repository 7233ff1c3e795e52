#pragma once

#include "apoio/GravadorMensagens.h"
#include "ui/CaixaMensagens.h"

#include <QDialog>
#include <QtGlobal>
#include <QWidget>

#include <functional>

// Shared by the window's tests.
namespace zuk::teste {

// The window's boxes, answered at once and recorded; a dialog is shown (not run modal) and
// handed to `aoDialogo` while it is up, then closed.
struct CaixaGravadora : GravadorMensagens<CaixaMensagens> {
    QStringList dialogos; // their object names, in order
    std::function<void(QDialog&)> aoDialogo;

    void mostrarDialogo(QDialog& dialogo) override {
        dialogos << dialogo.objectName();
        dialogo.show();
        if (aoDialogo)
            aoDialogo(dialogo);
        dialogo.close();
    }
};

// A control of the window by its name; a missing one ends the test run, as a renamed control
// is a broken layout.
template <class T> T* Controle(const QWidget* janela, const char* nome) {
    auto* c = janela->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("control %s missing", nome);
    return c;
}

} // namespace zuk::teste
