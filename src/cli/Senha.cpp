#include "Senha.h"

#include "OpcoesCli.h"

#include <csignal>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace zuk::cli {

namespace {

// The terminal as it was before the prompt, for the signal handler: Ctrl-C or a kill while the
// prompt is up must not leave the user's terminal without echo. Only a handler can reach it,
// hence the file-level state, set before the handler is installed and read-only after.
termios g_terminalAntes{};
constexpr int kSinaisDoPrompt[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_acoesAntes[std::size(kSinaisDoPrompt)];

extern "C" void RestaurarTerminalEEncerrar(int sinal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_terminalAntes);
    // The prompt's line is left open: the shell's next prompt starts on a line of its own.
    [[maybe_unused]] const ssize_t escrito = write(STDERR_FILENO, "\n", 1);
    // The signal's own disposition comes back and ends the process as it would have.
    for (size_t i = 0; i < std::size(kSinaisDoPrompt); ++i)
        if (kSinaisDoPrompt[i] == sinal)
            sigaction(sinal, &g_acoesAntes[i], nullptr);
    raise(sinal);
}

// While it lives, the signals that end a process restore the terminal first.
class TerminalProtegido {
public:
    explicit TerminalProtegido(const termios& antes) {
        g_terminalAntes = antes;
        struct sigaction acao {};
        acao.sa_handler = RestaurarTerminalEEncerrar;
        sigemptyset(&acao.sa_mask);
        for (int sinal : kSinaisDoPrompt)
            sigaddset(&acao.sa_mask, sinal);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        for (size_t i = 0; i < std::size(kSinaisDoPrompt); ++i)
            if (sigaction(kSinaisDoPrompt[i], nullptr, &g_acoesAntes[i]) == 0 &&
                g_acoesAntes[i].sa_handler != SIG_IGN)
                sigaction(kSinaisDoPrompt[i], &acao, nullptr);
    }
    ~TerminalProtegido() {
        for (size_t i = 0; i < std::size(kSinaisDoPrompt); ++i)
            sigaction(kSinaisDoPrompt[i], &g_acoesAntes[i], nullptr);
    }
    TerminalProtegido(const TerminalProtegido&) = delete;
    TerminalProtegido& operator=(const TerminalProtegido&) = delete;
};

// Reads one line from standard input with the terminal's echo off, restoring it afterwards.
// The echo goes off before the prompt shows, so that nothing typed after it is ever echoed.
QString LerSemEco(const char* pergunta) {
    termios antes{};
    const bool temTermios = tcgetattr(STDIN_FILENO, &antes) == 0;
    std::optional<TerminalProtegido> protegido;
    if (temTermios) {
        protegido.emplace(antes);
        termios semEco = antes;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        semEco.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    std::fputs(pergunta, stderr);
    std::fflush(stderr);
    std::string linha;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        linha.push_back(static_cast<char>(c));
    if (temTermios) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        protegido.reset();
    }
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    return QString::fromLocal8Bit(linha);
}

} // namespace

QString LerSenha() {
    if (qEnvironmentVariableIsSet("ZUK_SENHA"))
        return qEnvironmentVariable("ZUK_SENHA");
    if (!isatty(STDIN_FILENO))
        throw ErroUso(QStringLiteral(
            "Senha não informada: defina a variável de ambiente ZUK_SENHA ou execute o zukcli "
            "num terminal, onde a senha é pedida"));
    return LerSemEco("Senha: ");
}

} // namespace zuk::cli
