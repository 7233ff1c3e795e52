/*
 * Draws a checkable button as an on/off switch. The track is a rounded shape, green when on and
 * grey when off, with a white knob at the right or left end and a highlight ring when the switch
 * has focus.
 */
#include "ChaveLigaDesliga.h"

#include <QPainter>

namespace zuk {

ChaveLigaDesliga::ChaveLigaDesliga(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize ChaveLigaDesliga::sizeHint() const {
    return {78, 28};
}

QSize ChaveLigaDesliga::minimumSizeHint() const {
    return {40, 20};
}

bool ChaveLigaDesliga::hitButton(const QPoint& pos) const {
    // The whole widget rectangle is clickable, not just the drawn track.
    return rect().contains(pos);
}

void ChaveLigaDesliga::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track keeps a switch's proportions whatever room the row gives it.
    const qreal altura = qMin<qreal>(height() - 4, 26);
    const qreal largura = qMin<qreal>(width() - 4, altura * 2.2);
    const QRectF trilho(2, (height() - altura) / 2, largura, altura);
    const bool ligado = isChecked();
    const QColor corLigado(0x2E, 0x9E, 0x4F);
    const QColor corDesligado(0xB8, 0xBE, 0xC6);
    QColor cor = ligado ? corLigado : corDesligado;
    // A disabled switch is drawn in a lighter tone of the same colour.
    if (!isEnabled())
        cor = cor.lighter(130);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(trilho, altura / 2, altura / 2);

    const qreal folga = 3;
    const qreal diametro = altura - 2 * folga;
    const qreal x = ligado ? trilho.right() - folga - diametro : trilho.left() + folga;
    p.setBrush(Qt::white);
    p.setPen(QPen(cor.darker(115), 1));
    p.drawEllipse(QRectF(x, trilho.top() + folga, diametro, diametro));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().highlight().color(), 1.5));
        p.drawRoundedRect(trilho.adjusted(-1, -1, 1, 1), altura / 2 + 1, altura / 2 + 1);
    }
}

} // namespace zuk
