/*
 * Shows zukcli's progress on a stdio stream as the run reports it. tabelaIniciada opens a table
 * and linhaProcessada counts rows, redrawing the bar at most every 100 ms. fecharTabela writes the
 * finished table's summary from the figures in the ResultadoReplicacao given to iniciar, so
 * iniciar must come first. The drawn line is erased before any summary line or message is written,
 * so text never lands in the middle of the bar. A pause armed from environment variables can hold
 * the run after a set number of rows.
 */
#include "ProgressoTerminal.h"

#include "CarimboErros.h"
#include "plataforma/Terminal.h"

#include <QFile>
#include <QThread>

#include <cmath>

namespace zuk::cli {

namespace {

// Formats seconds as hh:mm:ss with two-digit fields, clamping negatives to zero. For example, 3725
// gives 01:02:05. Hours are not capped, so 360000 shows as 100:00:00.
QString Tempo(qint64 segundos) {
    if (segundos < 0)
        segundos = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg((segundos % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

// Removes each "DBA." (case-sensitive) and upper-cases the rest, so "DBA.Clientes" becomes
// "CLIENTES".
QString SemDono(QString nome) {
    return nome.remove(QStringLiteral("DBA.")).toUpper();
}

} // namespace

// With Normal, a terminal gets only the bar and anything else gets only per-table lines. Detalhada
// adds the lines on a terminal too, and Silenciosa turns both off.
ProgressoTerminal::ProgressoTerminal(std::FILE* saida, bool terminal, Verbosidade verbosidade)
    : m_saida(saida), m_terminal(terminal),
      m_barra(terminal && verbosidade != Verbosidade::Silenciosa),
      m_linhaPorTabela(verbosidade == Verbosidade::Detalhada ||
                       (!terminal && verbosidade == Verbosidade::Normal)) {
    // Test hook, set only by the tests: after N rows the run stops and waits until the file
    // named by ZUK_TESTE_PAUSA_ARQUIVO exists (it first creates that name + ".pausado"), so a
    // test can lock, remove or kill the destination at a known row. With
    // ZUK_TESTE_PAUSA_TABELA, only that table's rows count.
    bool ok = false;
    const qint64 n = qEnvironmentVariableIntValue("ZUK_TESTE_PAUSA_APOS_LINHAS", &ok);
    // A missing, invalid or non-positive value leaves m_pausarApos at -1. The row count starts at
    // 1 and only grows, so it never matches -1.
    if (ok && n > 0) {
        m_pausarApos = n;
        m_arquivoPausa = qEnvironmentVariable("ZUK_TESTE_PAUSA_ARQUIVO");
        m_tabelaPausa = SemDono(qEnvironmentVariable("ZUK_TESTE_PAUSA_TABELA"));
    }
    m_relogio.start();
    m_ultimoDesenho.start();
}

void ProgressoTerminal::iniciar(const ResultadoReplicacao* resultado) {
    m_resultado = resultado;
    // -1 means no table yet. Until tabelaIniciada sets the index, nomeAtual is empty and
    // fecharTabela writes nothing.
    m_indice = -1;
    m_relogio.restart();
    m_linhasRun = 0;
}

QString ProgressoTerminal::nomeAtual() const {
    if (!m_resultado || m_indice < 0 || m_indice >= qsizetype(m_resultado->tabelas.size()))
        return QString();
    return SemDono(m_resultado->tabelas[m_indice].nomeTabela);
}

void ProgressoTerminal::tabelaIniciada(const PainelProgresso& painel) {
    // The previous table is closed first, so its line uses its own counters before they are reset.
    fecharTabela();
    m_tabelaAberta = true;
    m_linhasTabela = 0;
    m_totalTabela = static_cast<int>(painel.pbTabela.maximo);
    m_inicioTabelaNs = m_relogio.nsecsElapsed();
    // The table being copied is expected to be the result's last entry by the time this is called.
    m_indice = m_resultado ? qsizetype(m_resultado->tabelas.size()) - 1 : -1;
    if (m_barra)
        desenhar(painel);
}

void ProgressoTerminal::linhaProcessada(const PainelProgresso& painel) {
    ++m_linhasTabela;
    // The 100 ms limit keeps a fast run from spending its time writing to the terminal.
    if (m_barra && m_ultimoDesenho.elapsed() >= 100)
        desenhar(painel);
    // Because && short-circuits, m_linhasRun grows only for rows of the chosen table when one is
    // set.
    if ((m_tabelaPausa.isEmpty() || painel.lblRepTabela == m_tabelaPausa) &&
        ++m_linhasRun == m_pausarApos)
        pausaDeTeste();
}

void ProgressoTerminal::painelAlterado(const PainelProgresso& painel) {
    // Nothing is drawn until the run's total is known, since the bar and the remaining time both
    // divide by it.
    if (m_barra && painel.totalRegistros > 0)
        desenhar(painel);
}

void ProgressoTerminal::fecharTabela() {
    if (!m_tabelaAberta)
        return;
    m_tabelaAberta = false;
    // The table is marked closed even when no line is due, so a later call cannot close it a
    // second time.
    if (!m_linhaPorTabela)
        return;
    const QString nome = nomeAtual();
    if (nome.isEmpty())
        return;
    const ContagemTabela& c = m_resultado->tabelas[m_indice];
    // The rate uses the table's own elapsed time: 5000 rows in 2.5 s print "2000 linhas/s". Zero
    // time prints 0.
    const double segundos = (m_relogio.nsecsElapsed() - m_inicioTabelaNs) / 1e9;
    const double porSegundo = segundos > 0 ? m_linhasTabela / segundos : 0;
    // the rows --pular-iguais left alone, when there were any
    const QString iguais = c.iguais > 0 ? QStringLiteral("%1 iguais, ").arg(c.iguais) : QString();
    const QString linha =
        QStringLiteral("%1: %2 de %3 lidas, %4 inseridas, %5 atualizadas, %6 falhas, %7 "
                       "retidas, %8%9 linhas/s\n")
            .arg(nome)
            .arg(c.lidas)
            .arg(m_totalTabela)
            .arg(c.inseridas)
            .arg(c.atualizadas)
            .arg(c.falhas)
            .arg(c.retidas)
            .arg(iguais)
            .arg(porSegundo, 0, 'f', 0);
    // The bar is erased first, so the summary starts on a clean line.
    apagarBarra();
    EscreverErros(m_saida, linha, m_terminal);
}

void ProgressoTerminal::desenhar(const PainelProgresso& painel) {
    m_ultimoDesenho.restart();
    // Rate and remaining time cover the whole run since iniciar. For example, 30000 of 90000 rows
    // after 60 s give 500 linhas/s and 120 s, shown as 00:02:00.
    const double v = painel.pbGeral.valor;
    const double t = painel.totalRegistros;
    const double segundos = m_relogio.nsecsElapsed() / 1e9;
    const double porSegundo = segundos > 0 ? v / segundos : 0;
    const qint64 restante = porSegundo > 0 ? std::llround((t - v) / porSegundo) : 0;
    const int largura = 16;
    // The filled cells are the done fraction of 16, capped at 16: halfway gives 8 '#' then 8 '-'.
    const int cheios = t > 0 ? static_cast<int>(largura * std::min(1.0, v / t)) : 0;
    const QString barra =
        QString(cheios, QLatin1Char('#')) + QString(largura - cheios, QLatin1Char('-'));
    const QString texto =
        // The run's figures first: on a narrow terminal the table's part is what gets cut.
        QStringLiteral("[%1] %2 de %3  %4 linhas/s  restante %5  %6 %7 de %8")
            .arg(barra)
            .arg(static_cast<qint64>(std::llround(v)))
            .arg(painel.totalRegistros)
            .arg(std::llround(porSegundo))
            .arg(Tempo(restante), nomeAtual())
            .arg(m_linhasTabela)
            .arg(static_cast<int>(painel.pbTabela.maximo));
    // No wider than the terminal: a wrapped line could no longer be redrawn in place by "\r".
    std::fputs(("\r\033[K" + texto.left(terminal::Largura(m_saida) - 1)).toUtf8().constData(),
               m_saida);
    std::fflush(m_saida);
    m_linhaDesenhada = true;
}

void ProgressoTerminal::apagarBarra() {
    if (!m_linhaDesenhada)
        return;
    std::fputs("\r\033[K", m_saida);
    std::fflush(m_saida);
    m_linhaDesenhada = false;
}

void ProgressoTerminal::antesDeMensagem() {
    apagarBarra();
    // Only a table whose rows all arrived is closed here. One still in progress is closed later by
    // tabelaIniciada or concluir.
    if (m_linhasTabela >= m_totalTabela)
        fecharTabela();
}

void ProgressoTerminal::concluir() {
    // fecharTabela erases the bar only when it writes a line; the second call covers the case
    // where no line was due.
    fecharTabela();
    apagarBarra();
}

// Without ZUK_TESTE_PAUSA_ARQUIVO nothing happens even when the count is reached. Otherwise the
// ".pausado" file tells the test the run has stopped, and this thread then polls every 10 ms,
// blocking the run until the named file appears.
void ProgressoTerminal::pausaDeTeste() {
    if (m_arquivoPausa.isEmpty())
        return;
    QFile sinal(m_arquivoPausa + QStringLiteral(".pausado"));
    if (sinal.open(QIODevice::WriteOnly))
        sinal.close();
    while (!QFile::exists(m_arquivoPausa))
        QThread::msleep(10);
}

} // namespace zuk::cli
