/*
 * Installs Qt's own Portuguese translation once per application, trying pt_BR before pt in Qt's
 * translations folder. The static QPointer remembers the translator, which the application object
 * owns.
 */
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace zuk {

void InstalarTraducoesQt() {
    static QPointer<QTranslator> instalada;
    if (instalada || !QCoreApplication::instance())
        return;
    // Freed automatically if neither file loads.
    auto traducao = std::make_unique<QTranslator>();
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nome : {"qtbase_pt_BR", "qtbase_pt"})
        if (traducao->load(QLatin1String(nome), pasta)) {
            QCoreApplication::installTranslator(traducao.get());
            instalada = traducao.release();
            instalada->setParent(QCoreApplication::instance());
            return;
        }
}

} // namespace zuk
