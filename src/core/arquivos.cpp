/*
 * Writes a text file as UTF-8, replacing whatever it held before.
 */
#include "arquivos.h"

#include "db/db_error.h"

#include <QFile>

namespace zuk {

void GravarArquivoTexto(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    const QByteArray bytes = texto.toUtf8();
    // A short write or a failed flush also counts as failure, so a partly written file still
    // raises the error.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        throw db::DbError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(arquivo, f.errorString()),
                          QStringLiteral("EFCreateError"));
    }
}

} // namespace zuk
