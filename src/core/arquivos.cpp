#include "arquivos.h"

#include <QFile>
#include <stdexcept>

namespace zuk {

void GravarArquivoTexto(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    const QByteArray bytes = texto.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(arquivo, f.errorString())
                                     .toStdString());
    }
}

} // namespace zuk
