// A replication as the window runs it: the plan from the screen's controls, the progress
// screen around the engine's run, the timer's clock, times and speed.
#include "CalculoTempos.h"
#include "core/Formatacao.h"
#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "CursorOcupado.h"
#include "DialogoFalhas.h"
#include "execucao/Replicacao.h"
#include "uFrmPrincipal.h"
#include "ui_layTelaConfiguracao.h"
#include "ui_layTelaReplicador.h"
#include "ui_layTelaStatus.h"
#include "UltimaReplicacao.h"

#include <QCoreApplication>
#include <QTimer>

namespace zuk {

namespace {

// The boxes a run shows appear over its final figures: what waits to be painted is shown
// first. A box is answered with the normal cursor.
class MensagensExecucao : public Mensagens {
public:
    MensagensExecucao(ProgressoJanela& progresso, Mensagens& caixa, CursorOcupado& cursor)
        : m_progresso(progresso), m_caixa(caixa), m_cursor(cursor) {}
    void mostrarMensagem(const QString& texto) override {
        m_cursor.liberar();
        m_progresso.pintarPendente();
        m_caixa.mostrarMensagem(texto);
    }

private:
    ProgressoJanela& m_progresso;
    Mensagens& m_caixa;
    CursorOcupado& m_cursor;
};

// Once the progress screen is up, it is the sign of the work: the busy cursor goes.
class TelasExecucao : public TelasReplicacao {
public:
    TelasExecucao(TelasReplicacao& telas, CursorOcupado& cursor)
        : m_telas(telas), m_cursor(cursor) {}
    void mostrarTelaStatus() override {
        m_telas.mostrarTelaStatus();
        m_cursor.liberar();
    }
    void mostrarTelaReplicador() override { m_telas.mostrarTelaReplicador(); }

private:
    TelasReplicacao& m_telas;
    CursorOcupado& m_cursor;
};

// Whatever happens in the run, the timer is off when the click ends.
struct DesligaTimer {
    QTimer* timer;
    ~DesligaTimer() { timer->stop(); }
};

// While it lives, the window knows a run is under way (Esc and closing then ask to stop it).
struct EmReplicacao {
    bool& replicando;
    explicit EmReplicacao(bool& r) : replicando(r) {
        replicando = true;
        LimparParada();
    }
    ~EmReplicacao() { replicando = false; }
};

} // namespace

void TfrmTelaPrincipal::btnReplicarClick() {
    // One run per request: a click or F9 that the event loop delivers while this run is being
    // prepared (this screen still shown) finds it under way and is dropped.
    if (m_replicando)
        return;
    EmReplicacao emReplicacao(m_replicando);
    // Until the progress screen is up the window answers nothing: the busy cursor says so, and
    // what waits to be painted (a box just closed) is painted before the databases are asked.
    // Input waits for the next turn of the event loop, where the check above drops it.
    CursorOcupado cursor;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    MensagensExecucao mensagens(*m_progresso, m_caixa, cursor);
    TelasExecucao telas(*this, cursor);
    FacesReplicacao faces{m_progresso->painel(), *m_progresso, mensagens, telas};
    faces.planoMontado = [this] {
        m_progresso->mostrarTabela(m_progresso->painel().lblRepTabela);
        QCoreApplication::processEvents();
    };
    DesligaTimer desliga{m_tmrTimer};
    faces.execucaoIniciada = [this](const ResultadoReplicacao&) { m_tmrTimer->start(); };
    const PedidoReplicacao pedido{Usuario(),
                                  LerConfiguracao(),
                                  LerParametros(),
                                  m_uiReplicador->ComboBox1->currentIndex(),
                                  m_uiReplicador->edtData->text(),
                                  0,
                                  QStringLiteral("zuk")};
    ResultadoReplicacao resultado;
    const ResultadoExecucao r = Replicar(pedido, faces, resultado);
    MostrarUltimaReplicacao();
    // A stop the user asked for is told as an outcome; a failure as any failure of a click, in
    // the error box, after the history's warnings.
    if (r.status == StatusExecucao::Interrompida)
        m_caixa.mostrarMensagem(r.erro);
    if (r.status != StatusExecucao::Falhou && resultado.falhas > 0) {
        DialogoFalhas dialogo(resultado, r.execucao, this);
        m_caixa.mostrarDialogo(dialogo);
    }
    for (const QString& aviso : r.avisos)
        m_caixa.mostrarMensagem(QStringLiteral("Aviso: ") + aviso);
    if (r.status == StatusExecucao::Falhou && r.falha)
        std::rethrow_exception(r.falha);
}

void TfrmTelaPrincipal::MostrarUltimaReplicacao() {
    m_uiReplicador->lblUltimaReplicacao->setText(TextoUltimaReplicacao(ConexaoDestino()));
}

void TfrmTelaPrincipal::PerguntarInterrupcao() {
    if (m_caixa.perguntar(QStringLiteral("Interromper a replicação?")))
        PedirParada();
}

void TfrmTelaPrincipal::tmrTimerTimer() {
    const BarraProgresso& geral = m_progresso->barraGeral();
    if (geral.valor == geral.maximo)
        m_tmrTimer->stop();
    AtualizarTempos();
    m_uiStatus->lblDataHora->setText(
        FormatarDataHora(QStringLiteral("DD/MM/YYYY HH:NN:SS"), QDateTime::currentDateTime()));
}

void TfrmTelaPrincipal::AtualizarTempos() {
    // The copier sets "-" at every table; the clock and every later date show "/" again.
    G().formatos.separadorData = QLatin1Char('/');
    const TemposProgresso tempos =
        CalcularTempos(QDateTime::currentDateTime(), G().InicioReplicacao,
                       m_progresso->barraGeral().valor, G().TotalRegistros);
    if (!tempos.calculado)
        return;
    m_uiStatus->lblTempoDecorrido->setText(tempos.decorrido);
    m_uiStatus->lblTempoRestante->setText(tempos.restante);
    m_uiStatus->lblRegistrosPorSegundo->setText(tempos.velocidade);
}

} // namespace zuk
