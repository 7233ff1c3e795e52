/*
 * Reads an expected-output file whole as UTF-8, turning a failed open into std::runtime_error
 * naming the path.
 */
#include "Esperados.h"

#include <QFile>

#include <stdexcept>

namespace zuk::teste {

QString LerEsperado(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(arquivo.toStdString() + ": " + f.errorString().toStdString());
    return QString::fromUtf8(f.readAll());
}

} // namespace zuk::teste
