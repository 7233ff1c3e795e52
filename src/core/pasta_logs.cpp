/*
 * Checks that the logs folder under the working directory exists or can be created and accepts new
 * files. Otherwise it throws an ErroArquivo with the folder's native path, the reason and what the
 * user can do.
 */
#include "pasta_logs.h"

#include "falhas.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace zuk {

void VerificarPastaLogs() {
    const QDir trabalho = QDir::current();
    const QString pasta = QDir::toNativeSeparators(trabalho.absoluteFilePath(PastaLogs));
    const auto falhar = [&pasta](const QString& motivo) {
        throw ErroArquivo(QStringLiteral("Não foi possível usar a pasta de logs \"%1\": %2. Libere "
                                         "a pasta para gravação, ou rode o ZUK sem LOG ou a "
                                         "partir de outra pasta de trabalho.")
                              .arg(pasta, motivo));
    };
    // A plain file with the folder's name would make mkpath fail with no reason to show, so this
    // case is reported by itself first.
    if (QFileInfo(trabalho.absoluteFilePath(PastaLogs)).exists() &&
        !QFileInfo(trabalho.absoluteFilePath(PastaLogs)).isDir())
        falhar(QStringLiteral("existe um arquivo com esse nome"));
    // mkpath also succeeds when the folder already exists, so only a real failure to create it
    // lands here.
    if (!trabalho.mkpath(PastaLogs))
        falhar(QStringLiteral("não foi possível criá-la"));
    // a file of our own, made and removed: the folder may exist and still refuse files
    QTemporaryFile teste(trabalho.absoluteFilePath(PastaLogs) + QStringLiteral("/.zuk-XXXXXX"));
    if (!teste.open())
        falhar(teste.errorString());
}

} // namespace zuk
