#pragma once

#include "apoio/GravadorMensagens.h"
#include "ui/CaixaMensagens.h"

#include <QtGlobal>
#include <QWidget>

// Shared by the window's tests.
namespace zuk::teste {

// The window's boxes, answered at once and recorded.
using CaixaGravadora = GravadorMensagens<CaixaMensagens>;

// A control of the window by its name; a missing one ends the test run, as a renamed control
// is a broken layout.
template <class T> T* Controle(const QWidget* janela, const char* nome) {
    auto* c = janela->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("control %s missing", nome);
    return c;
}

} // namespace zuk::teste
