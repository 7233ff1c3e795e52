#include "ProgressoJanela.h"

#include "ui_layTelaStatus.h"

#include <QCoreApplication>

#include <cmath>

namespace zuk {

namespace {

void MostrarTexto(QLabel* rotulo, const QString& texto) {
    if (rotulo->text() != texto)
        rotulo->setText(texto);
}

// QProgressBar counts in whole numbers and turns a 0..0 range into a busy indicator; an empty
// bar is drawn for a maximum of 0 instead, which is what the run means by it.
void MostrarBarra(QProgressBar* pb, const BarraProgresso& barra) {
    const int maximo = static_cast<int>(std::lround(barra.maximo));
    const int valor = static_cast<int>(std::lround(barra.valor));
    if (maximo <= 0) {
        pb->setRange(0, 1);
        pb->setValue(0);
        return;
    }
    if (pb->maximum() != maximo || pb->minimum() != 0)
        pb->setRange(0, maximo);
    if (pb->value() != valor)
        pb->setValue(valor);
}

} // namespace

ProgressoJanela::ProgressoJanela(Ui::layTelaStatus& ui) : m_ui(ui) {
    m_desdePintura.start();
}

void ProgressoJanela::tabelaIniciada(const PainelProgresso& painel) {
    guardar(painel);
    pintar();
}

void ProgressoJanela::linhaProcessada(const PainelProgresso& painel) {
    guardar(painel);
    m_pendente = true;
    if (m_desdePintura.elapsed() >= kIntervaloPintura)
        pintar();
    QCoreApplication::processEvents();
}

void ProgressoJanela::painelAlterado(const PainelProgresso& painel) {
    guardar(painel);
    pintar();
}

void ProgressoJanela::guardar(const PainelProgresso& painel) {
    // The window hands its own panel to the run; another panel is copied.
    if (&painel != &m_painel)
        m_painel = painel;
}

void ProgressoJanela::pintarPendente() {
    if (m_pendente)
        pintar();
}

void ProgressoJanela::mostrarTabela(const QString& texto) {
    MostrarTexto(m_ui.lblRepTabela, texto);
}

void ProgressoJanela::pintar() {
    // The labels are the copier's, written at each row: until a row is done they keep what
    // they show ("Carregando Tabelas...", or the last run's texts).
    if (m_painel.temLinha) {
        MostrarTexto(m_ui.lblRepTabela, m_painel.lblRepTabela);
        MostrarTexto(m_ui.lblRepAtual, m_painel.lblRepAtual);
        MostrarTexto(m_ui.lblRepProcesso, m_painel.lblRepProcesso());
        MostrarTexto(m_ui.lblRepGeral, m_painel.lblRepGeral());
    }
    MostrarBarra(m_ui.pbTabela, m_painel.pbTabela);
    MostrarBarra(m_ui.pbGeral, m_painel.pbGeral);
    m_pendente = false;
    m_desdePintura.restart();
}

} // namespace zuk
