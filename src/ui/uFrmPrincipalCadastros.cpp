// The configuration and parameters screens: their controls to and from the stored rows, and
// their buttons; the date filter of the replication screen.
#include "core/Falhas.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "erp/Consulta.h"
#include "erp/FiltroData.h"
#include "execucao/ControlesSessao.h"
#include "uFrmPrincipal.h"
#include "ui_layCadastrosGerais.h"
#include "ui_layTelaConfiguracao.h"
#include "ui_layTelaLogin.h"
#include "ui_layTelaReplicador.h"

#include <QAbstractButton>

namespace zuk {

namespace {

const QString kPrefixoErroAplicarParametros = QStringLiteral("Erro ao aplicar as paramêtros: ");

// Finds a button by object name anywhere below `raiz`; in debug builds the assert stops a table
// entry whose name matches no control.
QAbstractButton* Controle(const QObject* raiz, const char* nome) {
    auto* controle = raiz->findChild<QAbstractButton*>(QLatin1String(nome));
    Q_ASSERT(controle);
    return controle;
}

} // namespace

// Each entry of kControlesConfiguracao pairs a control name with a pointer to a TConfiguracao
// member, so every listed box takes its member's value without a line per box.
void TfrmTelaPrincipal::MostrarConfiguracao(const TConfiguracao& c) {
    for (const auto& item : kControlesConfiguracao)
        Controle(this, item.nome)->setChecked(c.*item.configuracao);
    m_uiConfiguracao->edtConfigEmpresaOrigem->setText(c.Config_EmpOficial);
    m_uiConfiguracao->edtConfigEmpresaContigencia->setText(c.Config_EmpContingencia);
}

// Walks the same table as MostrarConfiguracao in reverse, so a member added to the table is both
// shown and read back with no other change.
TConfiguracao TfrmTelaPrincipal::LerConfiguracao() const {
    TConfiguracao c;
    for (const auto& item : kControlesConfiguracao)
        c.*item.configuracao = Controle(this, item.nome)->isChecked();
    c.Config_EmpOficial = m_uiConfiguracao->edtConfigEmpresaOrigem->text();
    c.Config_EmpContingencia = m_uiConfiguracao->edtConfigEmpresaContigencia->text();
    return c;
}

void TfrmTelaPrincipal::MostrarParametros(const TParametros& p) {
    for (const auto& item : kControlesParametros)
        Controle(this, item.nome)->setChecked(p.*item.parametro);
    // A new position is a change of the box: the date is computed again.
    m_uiReplicador->ComboBox1->setCurrentIndex(p.ComboBoxID);
}

// ComboBoxID comes from the replication screen's period box, not from the parameters screen.
TParametros TfrmTelaPrincipal::LerParametros() const {
    TParametros p;
    for (const auto& item : kControlesParametros)
        p.*item.parametro = Controle(this, item.nome)->isChecked();
    p.ComboBoxID = m_uiReplicador->ComboBox1->currentIndex();
    return p;
}

// Visibility follows the boxes as they stand on the screen, so boxes not yet saved already decide
// which rows are shown.
void TfrmTelaPrincipal::AplicarConfiguracao() {
    const TVisibilidadeLinhas linhas = CalcularLinhasVisiveis(LerConfiguracao());
    m_uiCadastros->layCentroCusto->setVisible(linhas.layCentroCusto);
    m_uiCadastros->layInfoContabil->setVisible(linhas.layInfoContabil);
    m_uiCadastros->layCusto->setVisible(linhas.layCusto);
    m_uiCadastros->layAlmox->setVisible(linhas.layAlmox);
}

void TfrmTelaPrincipal::CarregarParametros() {
    // A user's first login creates the row and leaves the screen as it is.
    if (const auto parametros = LerParametrosUsuario(ConexaoOrigem(), Usuario())) {
        MostrarParametros(*parametros);
        AplicarConfiguracao();
    }
}

// Hands over the two company codes as typed on the configuration screen, whether or not they were
// saved.
void TfrmTelaPrincipal::CarregarEmpresas() {
    GuardarEmpresas(m_uiConfiguracao->edtConfigEmpresaOrigem->text(),
                    m_uiConfiguracao->edtConfigEmpresaContigencia->text());
}

// The date text is derived from the box's visible text and the current moment, so the same choice
// gives a different date on another day.
void TfrmTelaPrincipal::AtualizarDataFiltro() {
    m_uiReplicador->edtData->setText(
        DataFiltro(m_uiReplicador->ComboBox1->currentText(), QDateTime::currentDateTime()));
}

void TfrmTelaPrincipal::ComboBox1Change() {
    AtualizarDataFiltro();
}

// The save tells its own messages through m_caixa; only the outcome decides where the window goes.
void TfrmTelaPrincipal::btnConfigGravarClick() {
    const ResultadoConfiguracao resultado =
        SalvarConfiguracao(ConexaoOrigem(), LerConfiguracao(), m_caixa);
    // The refused code is shown where it is typed, whichever tab was in front.
    const auto mostrarCampo = [this](QLineEdit* campo) {
        // The defaults tab is brought to the front before focusing, so that the field receiving
        // focus is visible.
        m_uiConfiguracao->tabConfig->setCurrentWidget(m_uiConfiguracao->tabConfigPadroes);
        campo->setFocus();
    };
    switch (resultado.desfecho) {
    case DesfechoConfiguracao::Salva:
        MostrarTela(m_telaReplicador);
        return;
    case DesfechoConfiguracao::EmpresaOficialInvalida:
        mostrarCampo(m_uiConfiguracao->edtConfigEmpresaOrigem);
        return;
    case DesfechoConfiguracao::EmpresaContingenciaInvalida:
        mostrarCampo(m_uiConfiguracao->edtConfigEmpresaContigencia);
        return;
    // On a failed save the configuration screen stays, with what was typed still on it.
    case DesfechoConfiguracao::Falhou:
        return;
    }
}

// When no stored configuration can be read, the controls keep their edits, yet the screen is still
// left.
void TfrmTelaPrincipal::btnConfigCancelarClick() {
    if (const auto configuracao = LerConfiguracaoSistema(ConexaoOrigem()))
        MostrarConfiguracao(*configuracao);
    MostrarTela(m_telaReplicador);
}

void TfrmTelaPrincipal::btnParametrosClick() {
    MostrarTela(m_telaParametros);
}

void TfrmTelaPrincipal::btnParametrosGravarClick() {
    // The save tells its own outcome and never fails towards us; anything else that fails
    // here keeps the screen.
    try {
        GravarParametros(ConexaoOrigem(), Usuario(), LerParametros(), m_caixa);
        MostrarTela(m_telaReplicador);
    } catch (const std::exception&) {
        m_caixa.mostrarMensagem(kPrefixoErroAplicarParametros +
                                MensagemDaFalha(std::current_exception()));
    }
}

// Cancel puts the user's stored switches back; when the user has no stored row yet, the edits stay
// on the controls.
void TfrmTelaPrincipal::btnParametrosCancelarClick() {
    CarregarParametros();
    MostrarTela(m_telaReplicador);
}

} // namespace zuk
