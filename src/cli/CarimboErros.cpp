/*
 * Writes error text to a stream, stamping each line with the current time in ISO 8601 when the
 * stream is not a terminal and leaving it unchanged on a terminal.
 */
#include "CarimboErros.h"

#include "core/Formatacao.h"

namespace zuk::cli {

QString CarimbarLinhas(const QString& texto, const QDateTime& momento) {
    const QString carimbo = TextoIso8601(momento) + QLatin1Char(' ');
    QString linhas = texto;
    // With a final '\n' every search below finds one, so `fim` is never -1. An empty text becomes
    // one stamped empty line.
    if (!linhas.endsWith(QLatin1Char('\n')))
        linhas += QLatin1Char('\n');
    QString saida;
    saida.reserve(linhas.size() + 32);
    qsizetype inicio = 0;
    while (inicio < linhas.size()) {
        const qsizetype fim = linhas.indexOf(QLatin1Char('\n'), inicio);
        saida += carimbo;
        // Each line is copied with its own '\n'.
        saida += QStringView(linhas).mid(inicio, fim - inicio + 1);
        inicio = fim + 1;
    }
    return saida;
}

void EscreverErros(std::FILE* saida, const QString& texto, bool terminal) {
    const QString linhas = terminal ? texto : CarimbarLinhas(texto, QDateTime::currentDateTime());
    std::fputs(linhas.toUtf8().constData(), saida);
    std::fflush(saida);
}

} // namespace zuk::cli
