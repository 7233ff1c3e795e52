#pragma once

#include <QLabel>

namespace zuk {

// A value label of the progress screen: a text too long for it is drawn cut at a word
// boundary with "..." after it. text() keeps the whole text.
class RotuloAbreviado : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What fits in `largura` pixels of `metricas`: the text itself, or its longest run of
    // whole words followed by "..." (cut inside the first word when even that is too long).
    static QString abreviar(const QString& texto, const QFontMetrics& metricas, int largura);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zuk
