#include "Senha.h"

#include "OpcoesCli.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace zuk::cli {

namespace {

// Reads one line from standard input with the terminal's echo off, restoring it afterwards.
// The echo goes off before the prompt shows, so that nothing typed after it is ever echoed.
QString LerSemEco(const char* pergunta) {
    termios antes{};
    const bool temTermios = tcgetattr(STDIN_FILENO, &antes) == 0;
    if (temTermios) {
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
    if (temTermios)
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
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
