/*
 * Checks the "logs" folder of the working directory before use. A non-folder with that name is
 * refused, the folder is created with its parents, and then a uniquely named temporary file proves
 * it accepts files; QTemporaryFile removes that file when it goes out of scope. Each failure
 * throws an ErroArquivo naming the folder with native separators.
 */
#include "PastaLogs.h"

#include "Falhas.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace zuk {

void VerificarPastaLogs() {
    const QDir trabalho = QDir::current();
    const QString pasta = QDir::toNativeSeparators(trabalho.absoluteFilePath(kPastaLogs));
    const auto falhar = [&pasta](const QString& motivo) {
        throw ErroArquivo(QStringLiteral("Não foi possível usar a pasta de logs \"%1\": %2. Libere "
                                         "a pasta para gravação, ou rode o ZUK sem LOG ou a "
                                         "partir de outra pasta de trabalho.")
                              .arg(pasta, motivo));
    };
    // This is tested before mkpath so the message gives the real cause rather than a generic
    // creation failure.
    if (QFileInfo(trabalho.absoluteFilePath(kPastaLogs)).exists() &&
        !QFileInfo(trabalho.absoluteFilePath(kPastaLogs)).isDir())
        falhar(QStringLiteral("existe um arquivo com esse nome"));
    if (!trabalho.mkpath(kPastaLogs))
        falhar(QStringLiteral("não foi possível criá-la"));
    // a file of our own, made and removed: the folder may exist and still refuse files
    QTemporaryFile teste(trabalho.absoluteFilePath(kPastaLogs) + QStringLiteral("/.zuk-XXXXXX"));
    if (!teste.open())
        falhar(teste.errorString());
}

} // namespace zuk
