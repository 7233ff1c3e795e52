#include "CaixaMensagens.h"

#include <QMessageBox>

namespace zuk {

void CaixaMensagens::mostrarMensagem(const QString& texto) {
    QMessageBox::information(m_dono, QStringLiteral("ZUK"), texto);
}

void CaixaMensagens::mostrarErro(const QString& texto) {
    QMessageBox::critical(m_dono, QStringLiteral("ZUK"), texto);
}

} // namespace zuk
