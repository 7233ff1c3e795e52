// The group menu of the parameters screen: one panel of switches shown at a time.
#include "uFrmPrincipal.h"
#include "ui_layCadastrosGerais.h"

namespace zuk {

void TfrmTelaPrincipal::ReiniciarMenus() {
    auto& ui = *m_uiCadastros;
    // The panels share the room right of the menu column in one row: the one shown fills it.
    const QList<QWidget*> paineis{ui.pnlMenuCadastrosGerais, ui.pnlMenuProdutos,
                                  ui.pnlMenuClientes,        ui.pnlMenuPrecos,
                                  ui.pnlMenuForProd,         ui.pnlMenuEntradas};
    // A button leaving the stays-pressed mode loses its pressed look too: released first, as
    // leaving the mode alone does not repaint it.
    for (QAbstractButton* b : {ui.btnMenuCadastrosGerais, ui.btnMenuProdutos, ui.btnMenuClientes,
                               ui.btnMenuPrecos, ui.btnMenuForProd, ui.btnMenuEntradas}) {
        b->setChecked(false);
        b->setCheckable(false);
    }
    for (QWidget* p : paineis)
        p->setVisible(false);
}

void TfrmTelaPrincipal::MostrarGrupo(QWidget* painel, QAbstractButton* botao) {
    ReiniciarMenus();
    painel->setVisible(true);
    botao->setCheckable(true);
    botao->setChecked(true);
}

void TfrmTelaPrincipal::btnMenuCadastrosGeraisClick() {
    MostrarGrupo(m_uiCadastros->pnlMenuCadastrosGerais, m_uiCadastros->btnMenuCadastrosGerais);
}

void TfrmTelaPrincipal::btnMenuClientesClick() {
    MostrarGrupo(m_uiCadastros->pnlMenuClientes, m_uiCadastros->btnMenuClientes);
}

void TfrmTelaPrincipal::btnMenuProdutosClick() {
    MostrarGrupo(m_uiCadastros->pnlMenuProdutos, m_uiCadastros->btnMenuProdutos);
}

void TfrmTelaPrincipal::btnMenuPrecosClick() {
    MostrarGrupo(m_uiCadastros->pnlMenuPrecos, m_uiCadastros->btnMenuPrecos);
}

void TfrmTelaPrincipal::btnMenuForProdClick() {
    MostrarGrupo(m_uiCadastros->pnlMenuForProd, m_uiCadastros->btnMenuForProd);
}

void TfrmTelaPrincipal::btnMenuEntradasClick() {
    MostrarGrupo(m_uiCadastros->pnlMenuEntradas, m_uiCadastros->btnMenuEntradas);
}

} // namespace zuk
