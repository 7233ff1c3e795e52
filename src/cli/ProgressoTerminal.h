#pragma once

#include "core/Progresso.h"
#include "OpcoesCli.h"
#include "replication/uReplicacaoLogica.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace zuk::cli {

// zukcli's progress display, on stderr. On a terminal: one line redrawn in place with a bar,
// the table, its rows, rows per second and the remaining time. Elsewhere (a pipe, a log file
// of a nightly job): one line per finished table, so the output stays readable. --quiet shows
// neither; --verbose both.
class ProgressoTerminal : public Progresso {
public:
    ProgressoTerminal(std::FILE* saida, bool terminal,
                      Verbosidade verbosidade = Verbosidade::Normal);

    // The clock of rows per second and remaining time starts here. The run's result, which
    // the run fills as it goes (the table being copied is its last entry), names the tables
    // and gives each one's figures.
    void iniciar(const ResultadoReplicacao* resultado);
    // Clears the bar (terminal) or writes the last table's line.
    void concluir();
    // Before a message: the bar's line is cleared (drawn again at the next row), and a table
    // whose rows are all done gets its line, so that messages and lines keep their order.
    void antesDeMensagem();

    void tabelaIniciada(const PainelProgresso& painel) override;
    void linhaProcessada(const PainelProgresso& painel) override;
    void painelAlterado(const PainelProgresso& painel) override;

private:
    void fecharTabela();
    void apagarBarra();
    void desenhar(const PainelProgresso& painel);
    QString nomeAtual() const;
    void pausaDeTeste();

    std::FILE* m_saida;
    bool m_terminal;
    bool m_barra;          // the redrawn line
    bool m_linhaPorTabela; // a line per finished table
    QElapsedTimer m_relogio;
    QElapsedTimer m_ultimoDesenho;
    const ResultadoReplicacao* m_resultado = nullptr;
    qsizetype m_indice = -1; // the table being copied, in m_resultado
    bool m_tabelaAberta = false;
    int m_linhasTabela = 0;
    int m_totalTabela = 0;
    qint64 m_inicioTabelaNs = 0;
    bool m_linhaDesenhada = false;

    // Test hook (see pausaDeTeste): rows seen in the run.
    qint64 m_linhasRun = 0;
    qint64 m_pausarApos = -1;
    QString m_arquivoPausa;
    QString m_tabelaPausa;
};

} // namespace zuk::cli
