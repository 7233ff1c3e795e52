#pragma once

#include "ResumoConferencia.h"

#include <QStringList>

namespace zuk::cli {

// Records a finished check in the destination's history (kind "conferencia"), on a connection
// of its own that may write: one row for the check (its status, origin rows read, differences as
// its failures) and one per table compared (differences as the table's failures; a table that
// could not be compared is not complete). Returns the check's number in the history, 0 when it
// could not be recorded; what went wrong goes into `avisos`.
qint64 RegistrarConferencia(const RelatorioConferencia& relatorio, const QString& status,
                            QStringList& avisos);

} // namespace zuk::cli
