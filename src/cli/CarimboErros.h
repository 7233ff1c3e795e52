#pragma once

#include <QDateTime>
#include <QString>

#include <cstdio>

namespace zuk::cli {

// Each line of `texto` after the moment in ISO 8601 and a blank
// ("2026-06-15T02:00:03.120-03:00 zukcli: ..."), so that a log of a nightly job reads on its
// own. A text without a final line break gets one.
QString CarimbarLinhas(const QString& texto, const QDateTime& momento);

// Writes `texto` (whole lines) to `saida`: as it is on a terminal, stamped line by line
// elsewhere (a pipe, a file).
void EscreverErros(std::FILE* saida, const QString& texto, bool terminal);

} // namespace zuk::cli
