#pragma once

#include <QAbstractButton>

namespace zuk {

// The on/off switch of the parameter panels: a checkable button drawn as a track with a knob
// that sits left when off and right when on.
class ChaveLigaDesliga : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChaveLigaDesliga(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace zuk
