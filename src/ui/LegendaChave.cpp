/*
 * Finds each ChaveLigaDesliga under a root and looks for a QLabel named "lbl" plus the switch's
 * name with its first letter capitalized. When that label exists, an event filter is attached to
 * it. The filter swallows left-button presses, releases and double clicks while the switch is
 * enabled, and it clicks the switch on a release inside the label.
 */
#include "LegendaChave.h"

#include "ChaveLigaDesliga.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace zuk {

namespace {

class CliqueNaLegenda : public QObject {
public:
    // The filter is parented to the label and is deleted with it. If the switch goes first, the
    // QPointer becomes null and events pass through.
    CliqueNaLegenda(QLabel* legenda, ChaveLigaDesliga* chave) : QObject(legenda), m_chave(chave) {
        legenda->installEventFilter(this);
        legenda->setCursor(Qt::PointingHandCursor);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const auto tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease &&
            tipo != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(objeto, evento);
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() != Qt::LeftButton || !m_chave || !m_chave->isEnabled())
            return QObject::eventFilter(objeto, evento);
        // The press is taken here, so that the release comes back to the caption; the switch
        // flips on a release over the caption, as a button does.
        const auto* legenda = static_cast<QWidget*>(objeto);
        if (tipo == QEvent::MouseButtonRelease &&
            legenda->rect().contains(mouse->position().toPoint())) {
            m_chave->setFocus(Qt::MouseFocusReason);
            m_chave->click();
        }
        return true;
    }

private:
    QPointer<ChaveLigaDesliga> m_chave;
};

} // namespace

void LigarLegendasDasChaves(QWidget* raiz) {
    for (ChaveLigaDesliga* chave : raiz->findChildren<ChaveLigaDesliga*>()) {
        const QString nome = chave->objectName();
        auto* legenda =
            raiz->findChild<QLabel*>(QStringLiteral("lbl") + nome.at(0).toUpper() + nome.mid(1));
        if (legenda)
            new CliqueNaLegenda(legenda, chave);
    }
}

} // namespace zuk
