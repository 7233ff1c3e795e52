#include "Terminal.h"

#include <atomic>
#include <csignal>
#include <iterator>
#include <optional>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace zuk::cli::terminal {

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

void (*g_aoPedir)(int) = nullptr;
std::atomic<bool> g_pedido{false};

extern "C" void AoSinal(int sinal) {
    if (g_pedido.exchange(true)) {
        // Asked twice: the default action, now.
        std::signal(sinal, SIG_DFL);
        std::raise(sinal);
        return;
    }
    g_aoPedir(sinal);
}

} // namespace

bool EhTerminal(std::FILE* fluxo) {
    return isatty(fileno(fluxo)) == 1;
}

int Largura(std::FILE* fluxo) {
    winsize w{};
    if (ioctl(fileno(fluxo), TIOCGWINSZ, &w) == 0 && w.ws_col > 20)
        return w.ws_col;
    return 80;
}

// The echo goes off before the question shows, so that nothing typed after it is ever echoed.
std::string LerSemEco(const char* pergunta) {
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
    return linha;
}

void IgnorarPipeFechado() {
    std::signal(SIGPIPE, SIG_IGN);
}

void PararNoPedido(void (*aoPedir)(int sinal)) {
    g_aoPedir = aoPedir;
    for (int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction acao {};
        acao.sa_handler = AoSinal;
        sigemptyset(&acao.sa_mask);
        struct sigaction antes {};
        if (sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler != SIG_IGN)
            sigaction(sinal, &acao, nullptr);
    }
}

} // namespace zuk::cli::terminal
