#pragma once

#include <QString>

namespace zuk {

// The one place of the log files, for the window and zukcli alike: the folder "logs" of the
// working directory (the log writers use paths relative to it).
inline const QString kPastaLogs = QStringLiteral("logs");

// Makes sure "logs" of the working directory exists (creating it with its parents) and that a
// file can be created in it. Throws an ErroArquivo (class "EFCreateError") whose message says
// which folder and why ("Não foi possível usar a pasta de logs ..."). Called at start-up when
// LOG is on, and before a run writes anything, so that a log that cannot be written does not
// end a run at its first refused row.
void VerificarPastaLogs();

} // namespace zuk
