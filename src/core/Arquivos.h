#pragma once

#include <QString>

namespace zuk {

// The line break of every log file and report the system writes, the same on every platform,
// so a log reads alike wherever it was written.
inline const QString kQuebraLinha = QStringLiteral("\r\n");

// Writes the whole text as UTF-8 without byte-order mark, replacing a file of the same name,
// readable by its owner only (0600). A link in the file's place is never followed (POSIX).
// Throws an ErroArquivo (class "EFCreateError") when the file cannot be written (a missing "logs"
// folder, a link, say): nobody catches it, so a log that cannot be written ends the work in
// hand.
void GravarArquivoTexto(const QString& arquivo, const QString& texto);

} // namespace zuk
