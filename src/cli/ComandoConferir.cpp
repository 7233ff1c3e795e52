/*
 * Runs the "conferir" command, which compares the plan's tables (or one of them, with --tabela)
 * between origin and destination over read-only connections. The session and the company codes are
 * set before the plan is built. ConferirPlano fills the result while a one-line progress display
 * runs on the terminal. A failure is held back so that the report still covers what was compared:
 * it is registered with --registrar and written as text or JSON. Only after that is the failure
 * rethrown to the caller.
 */
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uGlobals.h"
#include "erp/ConfiguracaoSistema.h"
#include "execucao/EntradasDoPlano.h"
#include "plan/PlanoReplicacao.h"
#include "RegistroConferencia.h"
#include "replication/ConferenciaPlano.h"
#include "replication/VerificacaoPlano.h"
#include "ResumoConferencia.h"
#include "SessaoCli.h"

#include <QDateTime>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace zuk::cli {

namespace {

// --tabela: the plan's entries of that table ("DBA." optional, any letter case). A table the
// plan does not know, or does not copy, is refused before anything is read.
TListaTabelas SoATabela(const TListaTabelas& plano, const QString& pedida) {
    // Example: "cliente" and " dba.Cliente " both become "DBA.CLIENTE". Upper-casing first also
    // lets a lower-case "dba." prefix match.
    QString nome = pedida.trimmed().toUpper();
    if (!nome.startsWith(QLatin1String("DBA.")))
        nome.prepend(QLatin1String("DBA."));
    TListaTabelas escolhidas;
    bool noPlano = false;
    for (const TItemTabela& t : plano) {
        if (t.NomeTabela != nome)
            continue;
        noPlano = true;
        // Entries with both ApenasInserir and ApenasAtualizar off copy nothing and are left out.
        // Every other entry of the same table is kept.
        if (t.ApenasInserir || t.ApenasAtualizar)
            escolhidas.push_back(t);
    }
    // Both refusals give exit code 2. The first quotes the name as typed, the second the
    // normalized name.
    if (!noPlano)
        throw FalhaCli(QStringLiteral("A tabela \"%1\" não está no plano de replicação; veja as "
                                      "tabelas com \"zukcli plano\".")
                           .arg(pedida),
                       SaidaUsoErrado);
    if (escolhidas.empty())
        throw FalhaCli(QStringLiteral("O plano deste usuário não copia %1 (inserir e atualizar "
                                      "desligados): não há o que conferir.")
                           .arg(nome),
                       SaidaUsoErrado);
    return escolhidas;
}

// On a terminal, the table being read, on one line that the next one replaces.
class AndamentoTerminal {
public:
    // Only on a terminal. With stderr sent to a pipe or a file, no progress is written.
    AndamentoTerminal() : m_ativo(isatty(STDERR_FILENO) != 0) {}
    // Erasing on destruction keeps the report from starting after a half-written progress line.
    ~AndamentoTerminal() { limpar(); }
    void tabela(const TItemTabela& item, int posicao, int total) {
        if (!m_ativo)
            return;
        // "\r" goes back to the line's start and "\033[K" erases what is left, so a shorter table
        // name leaves nothing of the longer one before it.
        std::fprintf(stderr, "\rConferindo %d de %d: %s\033[K", posicao, total,
                     item.NomeTabela.toUtf8().constData());
        std::fflush(stderr);
        m_escreveu = true;
    }
    void limpar() {
        if (m_escreveu)
            std::fputs("\r\033[K", stderr);
        m_escreveu = false;
    }

private:
    bool m_ativo;
    bool m_escreveu = false;
};

} // namespace

int ComandoConferir(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens) {
    // Both databases are only read: the connections refuse any other statement.
    AbrirBancos(opcoes, true);
    const SessaoCli sessao = EntrarSemGravar(opcoes, senha, mensagens);
    // The plan and the report below read the companies from G(), so they are stored first, from
    // the session's configuration.
    GuardarEmpresas(sessao.configuracao.Config_EmpOficial,
                    sessao.configuracao.Config_EmpContingencia);
    const Plano plano = PrepararPlano(
        EntradasDoPlano(sessao.configuracao, sessao.parametros, G().EmpresaContingencia));
    const TListaTabelas tabelas =
        opcoes.tabela ? SoATabela(plano.tabelas, *opcoes.tabela) : plano.tabelas;
    VerificarTabelasDoPlano(tabelas);

    ResultadoConferencia resultado;
    RelatorioConferencia relatorio{resultado};
    relatorio.usuario = sessao.usuario;
    relatorio.data = sessao.data;
    relatorio.empresaOficial = G().EmpresaOficial;
    relatorio.inicio = QDateTime::currentDateTime();
    std::exception_ptr falha;
    {
        // Scoped so that the progress line is erased before the report is written.
        AndamentoTerminal andamento;
        try {
            ConferirPlano(tabelas, sessao.data, opcoes.mostrar, resultado,
                          [&](const TItemTabela& item, int posicao, int total) {
                              andamento.tabela(item, posicao, total);
                          });
        } catch (...) {
            // The failure is kept instead of thrown here, so the partial report is still built,
            // registered and written.
            falha = std::current_exception();
            relatorio.erro = MensagemDaFalha(falha);
        }
    }
    relatorio.fim = QDateTime::currentDateTime();
    const QString status = StatusConferencia(relatorio);
    // "iguais" gives 0, "diferencas" gives 6, and any other status gives 1.
    relatorio.codigoSaida = status == QLatin1String("iguais")       ? SaidaConcluida
                            : status == QLatin1String("diferencas") ? SaidaComDiferencas
                                                                    : SaidaFalhou;
    // Registering happens only with --registrar. Its warnings are shown but leave the exit code
    // alone.
    if (opcoes.registrar) {
        QStringList avisos;
        relatorio.execucao = RegistrarConferencia(relatorio, status, avisos);
        for (const QString& aviso : avisos)
            mensagens.mostrarMensagem(QStringLiteral("Aviso: ") + aviso);
    }
    // What was compared before a failure is still told.
    Escrever(opcoes.json ? JsonConferencia(relatorio) : TextoConferencia(relatorio).toUtf8());
    // Rethrown only after the output, so the report is never lost. The caller then handles the
    // failure.
    if (falha)
        std::rethrow_exception(falha);
    return relatorio.codigoSaida;
}

} // namespace zuk::cli
