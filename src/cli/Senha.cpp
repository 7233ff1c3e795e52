#include "Senha.h"

#include "OpcoesCli.h"
#include "plataforma/Terminal.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace zuk::cli {

namespace {

QString LerArquivoSenha(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.isFile())
        throw ErroUso(
            QStringLiteral("O arquivo de senha %1 não existe ou não é um arquivo").arg(caminho));
#ifdef Q_OS_UNIX
    // As ssh does with a private key: a password others can read is no longer a secret.
    if (info.permissions() & (QFile::ReadGroup | QFile::ReadOther))
        throw ErroUso(QStringLiteral("O arquivo de senha %1 pode ser lido por outros usuários: "
                                     "deixe-o só para o dono (chmod 600 %1)")
                          .arg(caminho));
#endif
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroUso(QStringLiteral("Não foi possível ler o arquivo de senha %1: %2")
                          .arg(caminho, arquivo.errorString()));
    // The first line, without its end: an editor's final newline is not part of the password.
    QByteArray linha = arquivo.readLine();
    if (linha.endsWith('\n'))
        linha.chop(1);
    if (linha.endsWith('\r'))
        linha.chop(1);
    return QString::fromUtf8(linha);
}

} // namespace

QString LerSenha(const std::optional<QString>& arquivo) {
    if (arquivo)
        return LerArquivoSenha(*arquivo);
    if (qEnvironmentVariableIsSet("ZUK_SENHA"))
        return qEnvironmentVariable("ZUK_SENHA");
    if (!terminal::EhTerminal(stdin))
        throw ErroUso(QStringLiteral(
            "Senha não informada: use --senha-arquivo, defina a variável de ambiente ZUK_SENHA "
            "ou execute o zukcli num terminal, onde a senha é pedida"));
    return QString::fromStdString(terminal::LerSemEco("Senha: "));
}

} // namespace zuk::cli
