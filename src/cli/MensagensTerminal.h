#pragma once

#include "core/Progresso.h"

#include <QStringList>

#include <cstdio>

namespace zuk::cli {

// The message boxes of the window, as lines on stderr: the login's refusals, the saves'
// confirmations and, under --debug, each row failure's report. Standard output is left to the
// command's own result, so that --json stays one clean object. Away from a terminal each line
// starts with the moment it was written (CarimboErros.h).
class MensagensTerminal : public Mensagens {
public:
    explicit MensagensTerminal(std::FILE* saida = stderr);
    MensagensTerminal(std::FILE* saida, bool terminal) : m_saida(saida), m_terminal(terminal) {}

    void mostrarMensagem(const QString& texto) override;

    // Runs before each message: the progress display closes its line first.
    void antesDeMostrar(std::function<void()> acao) { m_antes = std::move(acao); }

    // Every message shown, in order.
    const QStringList& mostradas() const { return m_mostradas; }

private:
    std::FILE* m_saida;
    bool m_terminal;
    QStringList m_mostradas;
    std::function<void()> m_antes;
};

} // namespace zuk::cli
