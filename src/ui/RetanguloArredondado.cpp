/*
 * Paints an antialiased rounded rectangle that fills the widget, with either a tiled image or a
 * plain fill and an optional one-pixel border. Each setter stores its value and schedules a
 * repaint.
 */
#include "RetanguloArredondado.h"

#include <QPainter>
#include <QPixmap>

namespace zuk {

RetanguloArredondado::RetanguloArredondado(QWidget* parent) : QWidget(parent) {}

void RetanguloArredondado::setRaio(double r) {
    m_raio = r;
    update();
}

void RetanguloArredondado::setLadrilhado(bool l) {
    m_ladrilhado = l;
    update();
}

void RetanguloArredondado::setPreenchimento(const QColor& c) {
    m_preenchimento = c;
    update();
}

void RetanguloArredondado::setBorda(const QColor& c) {
    m_borda = c;
    update();
}

void RetanguloArredondado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on whole pixels rather than blurring it.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(m_borda.alpha() ? QPen(m_borda, 1) : QPen(Qt::NoPen));
    if (m_ladrilhado) {
        // Loaded once and shared by every instance.
        static const QPixmap fundo(QStringLiteral(":/imagens/fundo.png"));
        p.setBrush(QBrush(fundo));
    } else {
        p.setBrush(m_preenchimento);
    }
    p.drawRoundedRect(r, m_raio, m_raio);
}

} // namespace zuk
