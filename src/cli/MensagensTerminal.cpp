/*
 * Writes each message to the chosen stream, after recording it and running the hook set by
 * antesDeMostrar.
 */
#include "MensagensTerminal.h"

#include "CarimboErros.h"
#include "plataforma/Terminal.h"

namespace zuk::cli {

MensagensTerminal::MensagensTerminal(std::FILE* saida)
    : MensagensTerminal(saida, terminal::EhTerminal(saida)) {}

void MensagensTerminal::mostrarMensagem(const QString& texto) {
    m_mostradas << texto;
    if (m_antes)
        m_antes();
    QString linhas = texto;
    // CRLF becomes LF and a final newline is added, so each message ends its own line.
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!linhas.endsWith(QLatin1Char('\n')))
        linhas += QLatin1Char('\n');
    EscreverErros(m_saida, linhas, m_terminal);
}

} // namespace zuk::cli
