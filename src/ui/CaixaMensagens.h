#pragma once

#include "core/Progresso.h"

#include <QPointer>
#include <QString>

class QDialog;
class QWidget;

namespace zuk {

// Every box the window shows goes through here: the modal boxes of the running program, or
// whatever a test puts in their place (it answers at once, without a modal loop).
class CaixaMensagens : public Mensagens {
public:
    // Boxes are centred on this widget (the main window) when it is set.
    void definirDono(QWidget* dono) { m_dono = dono; }

    // An outcome in the system's fixed words.
    void mostrarMensagem(const QString& texto) override;
    // An error that escaped an event handler: its message in an error box.
    virtual void mostrarErro(const QString& texto);
    // A question with "Sim" and "Não"; true for "Sim".
    virtual bool perguntar(const QString& texto);
    // A dialog of the window, modal; returns when it was closed.
    virtual void mostrarDialogo(QDialog& dialogo);

private:
    QPointer<QWidget> m_dono;
};

} // namespace zuk
