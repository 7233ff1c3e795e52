#pragma once

#include "core/Progresso.h"

#include <QElapsedTimer>

namespace Ui {
class layTelaStatus;
}

namespace zuk {

// The progress screen as the engine's progress sink. Every value the engine reports is kept
// exactly; the labels and bars are repainted at most every `kIntervaloPintura` ms while rows
// go by, and always at a table's start, at every change outside the row loop and before a
// message box, so what stays on screen is the last value.
class ProgressoJanela : public Progresso {
public:
    static constexpr int kIntervaloPintura = 40;

    explicit ProgressoJanela(Ui::layTelaStatus& ui);

    void tabelaIniciada(const PainelProgresso& painel) override;
    void linhaProcessada(const PainelProgresso& painel) override;
    void painelAlterado(const PainelProgresso& painel) override;

    // The fields the engine writes; handed to the run, kept from one run to the next (the
    // labels are not reset between runs).
    PainelProgresso& painel() { return m_painel; }
    // Shows what is still waiting to be painted.
    void pintarPendente();
    // The overall bar as the engine left it (not as last painted).
    const BarraProgresso& barraGeral() const { return m_painel.pbGeral; }
    // "Carregando Tabelas..." before the count pass.
    void mostrarTabela(const QString& texto);

private:
    void guardar(const PainelProgresso& painel);
    void pintar();

    Ui::layTelaStatus& m_ui;
    PainelProgresso m_painel;
    bool m_pendente = false;
    QElapsedTimer m_desdePintura;
};

} // namespace zuk
