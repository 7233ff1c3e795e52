/*
 * Shows the window's messages, errors, yes/no questions and dialogs as modal Qt boxes, centred on
 * the owner widget when one is set.
 */
#include "CaixaMensagens.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zuk {

void CaixaMensagens::mostrarMensagem(const QString& texto) {
    QMessageBox::information(m_dono, QStringLiteral("ZUK"), texto);
}

void CaixaMensagens::mostrarErro(const QString& texto) {
    QMessageBox::critical(m_dono, QStringLiteral("ZUK"), texto);
}

bool CaixaMensagens::perguntar(const QString& texto) {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("ZUK"), texto, QMessageBox::NoButton,
                      m_dono);
    QAbstractButton* sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    caixa.setDefaultButton(caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole));
    caixa.exec();
    // Only a click on "Sim" gives true; "Não" is the default button, and any other way of closing
    // the box gives false.
    return caixa.clickedButton() == sim;
}

} // namespace zuk

namespace zuk {

void CaixaMensagens::mostrarDialogo(QDialog& dialogo) {
    dialogo.exec();
}

} // namespace zuk
