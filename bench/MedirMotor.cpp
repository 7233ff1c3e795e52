/*
 * Runs the replication engine itself, headless, on the origin and contingency files in a folder,
 * with the backend chosen through ZUK_DRIVER. The result's counters and each connection's
 * statement count become a Medida. With comHistorico the run is recorded in the destination the
 * way a controlled run records it, and a record that was not written aborts the measurement.
 */
#include "core/Progresso.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "execucao/ExecucaoReplicacao.h"
#include "execucao/HistoricoExecucao.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/uReplicacaoLogica.h"

#include <memory>
#include <stdexcept>

namespace zuk::bench {

namespace {

// Headless: nothing to paint, no box to show, no screen to switch.
struct SemTela : Progresso, Mensagens, TelasReplicacao {
    void linhaProcessada(const PainelProgresso&) override {}
    void mostrarMensagem(const QString&) override {}
    void mostrarTelaStatus() override {}
    void mostrarTelaReplicador() override {}
};

} // namespace

Medida MedirMotor(const QString& pasta, const QByteArray& driver, const OpcoesCopia& copia,
                  bool comHistorico) {
    qputenv("ZUK_DADOS", pasta.toUtf8());
    qputenv("ZUK_DRIVER", driver);
    qputenv("ZUK_ODBC_DRIVER", "SQLite3");
    qunsetenv("ZUK_ODBC_CONEXAO");
    CriarConexao(SlotConexao::Origem, QStringLiteral("ORIGEM"), QString());
    CriarConexao(SlotConexao::Destino, QStringLiteral("CONTINGENCIA"), QString());
    // The engine reads its plan from the global table list, so the full plan is installed there
    // before the run.
    ListaTabelas() = PlanoCompleto();
    PainelProgresso painel;
    SemTela sem;
    // One SemTela object serves as the progress sink, the message box and the screen switcher.
    AmbienteReplicacao ambiente{painel, sem, sem, sem, true, kDataGeral};
    // The run's record as ExecutarReplicacaoControlada keeps it: started (its tables checked, old
    // runs pruned) before the run, told of every table and refused row, closed after it.
    std::unique_ptr<HistoricoExecucao> historico;
    if (comHistorico) {
        InicioExecucao inicio;
        inicio.programa = QStringLiteral("zukbench");
        inicio.dataFiltro = kDataGeral;
        inicio.trava = QStringLiteral("zukbench");
        inicio.inicio = QDateTime::currentDateTime();
        inicio.diasRetencao = kDiasHistoricoPadrao;
        historico = std::make_unique<HistoricoExecucao>(ConexaoDestino(), inicio);
        ambiente.observador = historico.get();
    }
    ambiente.copia = copia;
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    if (historico) {
        FimExecucao fim;
        fim.status =
            TextoStatus(r.falhas ? StatusExecucao::ConcluidaComFalhas : StatusExecucao::Concluida);
        fim.fim = QDateTime::currentDateTime();
        // Copies the run's row counts into the record through its ContagemLinhas base.
        static_cast<ContagemLinhas&>(fim) = r;
        historico->terminar(fim);
        // A zero id or any warning means the record did not reach the destination.
        if (!historico->avisos().isEmpty() || historico->id() == 0)
            throw std::runtime_error("o histórico não foi gravado: " +
                                     historico->avisos().join(' ').toStdString());
    }
    // Statement counts are read before LiberarConexoes, while both connections still exist.
    const Medida m{r.lidas,
                   r.inseridas + r.atualizadas,
                   r.falhas,
                   r.retidas,
                   0,
                   qint64(ConexaoOrigem().statementCount()),
                   qint64(ConexaoDestino().statementCount()),
                   r.iguais};
    LiberarConexoes();
    return m;
}

} // namespace zuk::bench
