/*
 * Runs zukcli from its arguments to an exit code. ExecutarZukcli parses the options, answers help
 * and version itself and hands everything else to Executar. Executar dispatches commands that need
 * no login at once; the others are column-checked, then get the password and prepared arguments
 * first. Every exception is turned into a message on stderr and an exit code. Escrever is the only
 * path to stdout, and any write that fails becomes a FalhaCli.
 */
#include "ExecutarZukcli.h"

#include "AjudaCli.h"
#include "CarimboErros.h"
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/Falhas.h"
#include "core/Parada.h"
#include "core/Progresso.h"
#include "core/uConfiguracao.h"
#include "MensagensTerminal.h"
#include "OpcoesCli.h"
#include "plataforma/Terminal.h"
#include "Senha.h"
#include "SessaoCli.h"
#include "SinaisCli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zuk::cli {

void Escrever(const QByteArray& bytes) {
    // A full disk or a closed pipe loses the result: that is a failure, as for any Unix tool.
    errno = 0;
    const bool escrito = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                     stdout) == static_cast<size_t>(bytes.size()) &&
                         std::fflush(stdout) == 0;
    if (!escrito) {
        const int erro = errno;
        // Resets the stream's sticky error flag, so a later write is not failed by this one.
        std::clearerr(stdout);
        throw FalhaCli(QStringLiteral("Não foi possível escrever a saída padrão: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(erro ? erro : EIO))));
    }
}

void Escrever(const QString& texto) {
    Escrever(texto.toUtf8());
}

namespace {

void Erro(const QString& texto) {
    // Every line is prefixed "zukcli: ", and whether stderr is a terminal is passed on, which
    // decides whether EscreverErros stamps the line with the time.
    EscreverErros(stderr, QStringLiteral("zukcli: ") + texto + QLatin1Char('\n'),
                  terminal::EhTerminal(stderr));
}

int Executar(const OpcoesCli& opcoes) {
    MensagensTerminal mensagens;
    // These log in to nothing: no password asked.
    switch (opcoes.comando) {
    // Verificar prepares its arguments but needs no password.
    case Comando::Verificar:
        PrepararArgumentos(opcoes);
        return ComandoVerificar(opcoes, mensagens);
    case Comando::Historico:
        return ComandoHistorico(opcoes);
    case Comando::Falhas:
        return ComandoFalhas(opcoes);
    default:
        break;
    }
    // Checked before the password is asked, so a misspelt column fails without a prompt.
    ValidarColunas(opcoes);
    // Asked before anything is opened: a job without a password fails at once.
    const QString senha = LerSenha(opcoes.senhaArquivo);
    PrepararArgumentos(opcoes);
    switch (opcoes.comando) {
    case Comando::Plano:
        return ComandoPlano(opcoes, senha, mensagens);
    case Comando::Replicar:
        return ComandoReplicar(opcoes, senha, mensagens);
    case Comando::Conferir:
        return ComandoConferir(opcoes, senha, mensagens);
    case Comando::Parametros:
        return ComandoParametros(opcoes, senha, mensagens);
    case Comando::Configuracao:
        return ComandoConfiguracao(opcoes, senha, mensagens);
    // Any other command gives SaidaUsoErrado.
    default:
        return SaidaUsoErrado;
    }
}

} // namespace

int ExecutarZukcli(const QStringList& argumentos) {
    // Set before anything is written, so a closed pipe can surface as a failed write in Escrever,
    // as that function's comment expects.
    IgnorarPipeFechado();
    int codigo = SaidaFalhou;
    try {
        const OpcoesCli opcoes = LerOpcoes(argumentos);
        // Help and version return from inside the try: parsing opens no connection, so there is
        // nothing to release.
        if (opcoes.comando == Comando::Ajuda) {
            Escrever(opcoes.ajudaDe ? TextoAjudaComando(*opcoes.ajudaDe) : TextoUso());
            return SaidaConcluida;
        }
        if (opcoes.comando == Comando::Versao) {
            Escrever(TextoVersao());
            return SaidaConcluida;
        }
        codigo = Executar(opcoes);
    } catch (const ErroUso& e) {
        // A usage error prints its message, then a hint to run the help.
        Erro(e.mensagem());
        Erro(QStringLiteral("use \"zukcli help\" para ver os comandos e as opções"));
        codigo = SaidaUsoErrado;
    } catch (const Recusa&) {
        codigo = SaidaAcessoRecusado; // the system has told why, in its own words
    } catch (const FalhaCli& e) {
        Erro(e.mensagem());
        codigo = e.codigo();
    } catch (const ReplicacaoInterrompida& e) {
        Erro(e.mensagem());
        // The exit code for an interruption comes from CodigoInterrupcao and is not fixed here.
        codigo = CodigoInterrupcao();
    } catch (const AbortoSilencioso&) {
        codigo = SaidaFalhou;
    } catch (...) {
        // Any other exception is still worded for the user, with the generic failure code.
        Erro(MensagemDaFalha(std::current_exception()));
        codigo = SaidaFalhou;
    }
    // Reached by every path that went through Executar, whether it returned or threw.
    LiberarConexoes();
    return codigo;
}

} // namespace zuk::cli
