#include "Terminal.h"

#include <atomic>
#include <csignal>
#include <io.h>
#include <windows.h>

namespace zuk::cli::terminal {

namespace {

HANDLE g_entrada = INVALID_HANDLE_VALUE;
DWORD g_modoAntes = 0;
std::atomic<bool> g_ecoDesligado{false};

void (*g_aoPedir)(int) = nullptr;
std::atomic<bool> g_pedido{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI AoEventoDoConsole(DWORD evento) {
    if (g_ecoDesligado)
        SetConsoleMode(g_entrada, g_modoAntes);
    if (!g_aoPedir)
        return FALSE;
    if (g_pedido.exchange(true))
        return FALSE; // asked twice: the default action (the process ends)
    const bool interrupcao = evento == CTRL_C_EVENT || evento == CTRL_BREAK_EVENT;
    g_aoPedir(interrupcao ? SIGINT : SIGTERM);
    if (!interrupcao)
        // The console is closing, the user logging off or the machine shutting down: the
        // process ends when this returns, so the run gets the few seconds the system allows
        // to stop at its next row; main() returning ends the process before that.
        Sleep(5000);
    return TRUE;
}

std::string Utf8(const std::wstring& texto) {
    if (texto.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string saida(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), saida.data(), n,
                        nullptr, nullptr);
    return saida;
}

} // namespace

bool EhTerminal(std::FILE* fluxo) {
    return _isatty(_fileno(fluxo)) != 0;
}

int Largura(std::FILE* fluxo) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fluxo)));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(h, &info)) {
        const int colunas = info.srWindow.Right - info.srWindow.Left + 1;
        if (colunas > 20)
            return colunas;
    }
    return 80;
}

// Reads from the console in UTF-16, so that an accented password arrives whatever the
// console's code page; from a redirected stdin, its bytes as they are.
std::string LerSemEco(const char* pergunta) {
    g_entrada = GetStdHandle(STD_INPUT_HANDLE);
    DWORD modo = 0;
    const bool console = GetConsoleMode(g_entrada, &modo) != 0;
    if (console) {
        g_modoAntes = modo;
        SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
        g_ecoDesligado = true;
        SetConsoleMode(g_entrada, modo & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    }
    std::fputs(pergunta, stderr);
    std::fflush(stderr);
    std::string linha;
    if (console) {
        std::wstring lida;
        wchar_t c = 0;
        DWORD n = 0;
        while (ReadConsoleW(g_entrada, &c, 1, &n, nullptr) && n == 1 && c != L'\n')
            if (c != L'\r')
                lida.push_back(c);
        SetConsoleMode(g_entrada, g_modoAntes);
        g_ecoDesligado = false;
        std::fputs("\n", stderr);
        linha = Utf8(lida);
    } else {
        int c;
        while ((c = std::fgetc(stdin)) != EOF && c != '\n')
            linha.push_back(static_cast<char>(c));
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
    }
    return linha;
}

void IgnorarPipeFechado() {
    // Windows has no SIGPIPE: a write to a closed pipe already fails with an error.
}

void PararNoPedido(void (*aoPedir)(int sinal)) {
    g_aoPedir = aoPedir;
    SetConsoleCtrlHandler(AoEventoDoConsole, TRUE);
}

} // namespace zuk::cli::terminal
