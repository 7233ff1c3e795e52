/*
 * Pushes the wait cursor at construction and pops it exactly once, through liberar or destruction.
 */
#include "CursorOcupado.h"

#include <QCursor>
#include <QGuiApplication>

namespace zuk {

CursorOcupado::CursorOcupado() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CursorOcupado::~CursorOcupado() {
    liberar();
}

void CursorOcupado::liberar() {
    // Guards against a double pop.
    if (!m_ativo)
        return;
    m_ativo = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace zuk
