#include "Fontes.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include <cmath>

namespace zuk {

void AjustarFontes(QWidget* raiz) {
    // Parents come before their children here, so a child that only sets "bold" inherits the
    // parent's pixel size and is left as it is.
    QList<QWidget*> widgets{raiz};
    widgets += raiz->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        if (f.pointSizeF() <= 0 || !(f.resolveMask() & QFont::SizeResolved))
            continue;
        f.setPixelSize(static_cast<int>(std::lround(f.pointSizeF())));
        w->setFont(f);
    }
}

void RegistrarFonteVerdana() {
    const QString verdana = QStringLiteral("Verdana");
    if (QFontDatabase::families().contains(verdana))
        return;
    QFont::insertSubstitutions(verdana, {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                                         QStringLiteral("Liberation Sans")});
}

} // namespace zuk
