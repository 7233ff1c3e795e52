/*
 * Draws a label whose text is too wide for its contents rect with trailing whole words dropped and
 * "..." appended, while text() keeps the whole text. paintEvent falls back to plain QLabel
 * painting whenever the text fits.
 */
#include "RotuloAbreviado.h"

#include <QPainter>
#include <QStyle>

namespace zuk {

QString RotuloAbreviado::abreviar(const QString& texto, const QFontMetrics& metricas, int largura) {
    if (metricas.horizontalAdvance(texto) <= largura)
        return texto;
    const QString reticencias = QStringLiteral("...");
    // Drop whole words from the end until the rest and the dots fit.
    for (qsizetype fim = texto.lastIndexOf(QLatin1Char(' ')); fim > 0;
         fim = texto.lastIndexOf(QLatin1Char(' '), fim - 1)) {
        // Example: for "Itens de venda", it tries "Itens de..." and then "Itens...".
        const QString parte = texto.left(fim).trimmed() + reticencias;
        if (metricas.horizontalAdvance(parte) <= largura)
            return parte;
    }
    // Reached when even the first word plus the dots is too wide, or the text has no inner space:
    // here Qt cuts mid-word.
    return metricas.elidedText(texto, Qt::ElideRight, largura);
}

void RotuloAbreviado::paintEvent(QPaintEvent* event) {
    const QRect area = contentsRect();
    if (fontMetrics().horizontalAdvance(text()) <= area.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    style()->drawItemText(&p, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          abreviar(text(), fontMetrics(), area.width()), foregroundRole());
}

} // namespace zuk
