/*
 * Runs one zukcli invocation. It parses the arguments and prints the usage text for the help
 * command; any other command goes to Executar, which validates the options, asks for the password
 * and calls that command's function. ExecutarZukcli turns each caught exception into an exit code
 * and writes a "zukcli: " message on stderr, except for refusals and silent aborts, which have
 * already told the user. LiberarConexoes runs after a command or a caught failure, before the code
 * is returned; the help path returns before it.
 */
#include "zukcli.h"

#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/progresso.h"
#include "core/uConfiguracao.h"
#include "db/db_error.h"
#include "MensagensTerminal.h"
#include "OpcoesCli.h"
#include "Senha.h"
#include "SessaoCli.h"

#include <cstdio>

namespace zuk::cli {

// Flushes after every write, so output reaches a pipe at once and stays in order with the messages
// flushed to stderr.
void Escrever(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void Escrever(const QString& texto) {
    Escrever(texto.toUtf8());
}

namespace {

void Erro(const QString& texto) {
    std::fputs(("zukcli: " + texto + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

int Executar(const OpcoesCli& opcoes) {
    MensagensTerminal mensagens;
    // Verificar never prompts for a password and skips ValidarColunas.
    if (opcoes.comando == Comando::Verificar) {
        PrepararArgumentos(opcoes);
        return ComandoVerificar(opcoes, mensagens);
    }
    // The columns are checked before the prompt, so a bad option fails without asking for the
    // password.
    ValidarColunas(opcoes);
    // Asked before anything is opened: a job without a password fails at once.
    const QString senha = LerSenha();
    PrepararArgumentos(opcoes);
    switch (opcoes.comando) {
    case Comando::Plano:
        return ComandoPlano(opcoes, senha, mensagens);
    case Comando::Replicar:
        return ComandoReplicar(opcoes, senha, mensagens);
    case Comando::Parametros:
        return ComandoParametros(opcoes, senha, mensagens);
    case Comando::Configuracao:
        return ComandoConfiguracao(opcoes, senha, mensagens);
    // Ajuda never gets here, since ExecutarZukcli answers it first.
    default:
        return SaidaUsoErrado;
    }
}

} // namespace

int ExecutarZukcli(const QStringList& argumentos) {
    int codigo = SaidaFalhou;
    try {
        const OpcoesCli opcoes = LerOpcoes(argumentos);
        if (opcoes.comando == Comando::Ajuda) {
            Escrever(TextoUso());
            return SaidaConcluida;
        }
        codigo = Executar(opcoes);
    } catch (const ErroUso& e) {
        Erro(e.mensagem());
        Erro(QStringLiteral("use \"zukcli --ajuda\" para ver os comandos e as opções"));
        codigo = SaidaUsoErrado;
    } catch (const Recusa&) {
        // Nothing is printed here, because the refusal has already been shown to the user.
        codigo = SaidaAcessoRecusado; // the system has told why, in its own words
    } catch (const FalhaCli& e) {
        Erro(e.mensagem());
        codigo = SaidaFalhou;
    } catch (const db::DbError& e) {
        Erro(e.message());
        codigo = SaidaFalhou;
    } catch (const AbortoSilencioso&) {
        codigo = SaidaFalhou;
    } catch (const std::exception& e) {
        Erro(QString::fromLocal8Bit(e.what()));
        codigo = SaidaFalhou;
    }
    LiberarConexoes();
    return codigo;
}

} // namespace zuk::cli
