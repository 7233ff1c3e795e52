#include "Senha.h"

#include "OpcoesCli.h"
#include "plataforma/Terminal.h"

#include <cstdio>

namespace zuk::cli {

QString LerSenha() {
    if (qEnvironmentVariableIsSet("ZUK_SENHA"))
        return qEnvironmentVariable("ZUK_SENHA");
    if (!terminal::EhTerminal(stdin))
        throw ErroUso(QStringLiteral(
            "Senha não informada: defina a variável de ambiente ZUK_SENHA ou execute o zukcli "
            "num terminal, onde a senha é pedida"));
    return QString::fromStdString(terminal::LerSemEco("Senha: "));
}

} // namespace zuk::cli
