#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>
#include <QWidget>

// Shared by the window's tests.

// A control of the window by its name; a missing one ends the test run, as a renamed control
// is a broken layout.
template <class T> T* Controle(const QWidget* janela, const char* nome) {
    auto* c = janela->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("control %s missing", nome);
    return c;
}

// As on a machine where ZUK never ran: no settings at all.
inline void ApagarConfiguracoes() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile::remove(config + QStringLiteral("/Orvane/ZUK.conf"));
}
