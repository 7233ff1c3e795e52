#include "MensagensTerminal.h"

namespace zuk::cli {

void MensagensTerminal::mostrarMensagem(const QString& texto) {
    m_mostradas << texto;
    if (m_antes)
        m_antes();
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!linhas.endsWith(QLatin1Char('\n')))
        linhas += QLatin1Char('\n');
    std::fputs(linhas.toUtf8().constData(), m_saida);
    std::fflush(m_saida);
}

} // namespace zuk::cli
