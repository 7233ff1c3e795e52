#pragma once

#include "CaixaMensagens.h"
#include "ProgressoJanela.h"
#include "replication/uReplicacaoLogica.h"

#include <QHash>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QTimer;

namespace Ui {
class layTelaConexao;
class layTelaLogin;
class layTelaReplicador;
class layTelaParametros;
class layTelaConfiguracao;
class layTelaStatus;
class layCadastrosGerais;
} // namespace Ui

namespace zuk {

struct TConfiguracao;
struct TParametros;
struct EntradasPlano;

// ZUK's one window: six screens, of which exactly one is shown, and the window fitted to it.
// A replication switches between its progress screen and its replication screen.
class TfrmTelaPrincipal : public QWidget, public TelasReplicacao {
    Q_OBJECT
public:
    // `caixa` shows every message and error box of the window and of the work it starts.
    explicit TfrmTelaPrincipal(CaixaMensagens& caixa, QWidget* parent = nullptr);
    ~TfrmTelaPrincipal() override;

    // What the close buttons ask for; the application's quit unless replaced (tests).
    void definirEncerramento(std::function<void()> encerrar);

    // The screen switch.
    void OcultarTelas(QWidget* tela);
    void MostrarTela(QWidget* tela);
    QWidget* telaVisivel() const;

    QWidget* layTelaConexao() const { return m_telaConexao; }
    QWidget* layTelaLogin() const { return m_telaLogin; }
    QWidget* layTelaReplicador() const { return m_telaReplicador; }
    QWidget* layTelaParametros() const { return m_telaParametros; }
    QWidget* layTelaConfiguracao() const { return m_telaConfiguracao; }
    QWidget* layTelaStatus() const { return m_telaStatus; }
    QTimer* tmrTimer() const { return m_tmrTimer; }

    void mostrarTelaStatus() override;
    void mostrarTelaReplicador() override;

    // One tick of the progress timer; public so that a run's clock can be checked without
    // waiting a second.
    void tmrTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    // Every event handler runs through here: a silent abort ends it quietly, any other error
    // becomes the error box, and the window stays on its screen.
    void Tratar(const std::function<void()>& manipulador);
    void Ligar(QAbstractButton* botao, void (TfrmTelaPrincipal::*manipulador)());
    void Encerrar();
    QWidget* CriarTela(auto& ui);
    void DefinirMoldura(bool sizeable);

    // Start-up and connection screen
    void FormCreate();
    void FormShow();
    void FormKeyDown(int tecla);
    void btnConectarClick();
    void btnFecharClick();
    void btnReplicadorFecharClick();

    // Login
    void PrepararLogin();
    void btnAcessarClick();
    void edtLoginSenhaKeyDown(int tecla);
    void btnSuporteClick();

    // Configuration and parameters
    void btnConfiguracoesClick();
    void btnConfigGravarClick();
    void btnConfigCancelarClick();
    void btnParametrosClick();
    void btnParametrosGravarClick();
    void btnParametrosCancelarClick();
    void ComboBox1Change();
    void AtualizarDataFiltro();
    void MostrarConfiguracao(const TConfiguracao& configuracao);
    TConfiguracao LerConfiguracao() const;
    void MostrarParametros(const TParametros& parametros);
    TParametros LerParametros() const;
    // The optional rows shown or hidden by the configuration boxes.
    void AplicarConfiguracao();
    // The stored switches back on the screen (Cancel on the parameters screen).
    void CarregarParametros();
    void CarregarEmpresas();
    QString Usuario() const;

    // Group menu
    void ReiniciarMenus();
    void MostrarGrupo(QWidget* painel, QAbstractButton* botao);
    void btnMenuCadastrosGeraisClick();
    void btnMenuClientesClick();
    void btnMenuProdutosClick();
    void btnMenuPrecosClick();
    void btnMenuForProdClick();
    void btnMenuEntradasClick();

    // Replication
    void btnReplicarClick();
    void AtualizarTempos();
    // Esc or closing the window during a run: asks, and a "Sim" stops the run at its next row.
    void PerguntarInterrupcao();
    // The replication screen's line about the last run, from the destination's history.
    void MostrarUltimaReplicacao();

    CaixaMensagens& m_caixa;
    std::function<void()> m_encerrar;
    bool m_mostrada = false;
    bool m_replicando = false;

    std::unique_ptr<Ui::layTelaConexao> m_uiConexao;
    std::unique_ptr<Ui::layTelaLogin> m_uiLogin;
    std::unique_ptr<Ui::layTelaReplicador> m_uiReplicador;
    std::unique_ptr<Ui::layTelaParametros> m_uiParametros;
    std::unique_ptr<Ui::layTelaConfiguracao> m_uiConfiguracao;
    std::unique_ptr<Ui::layTelaStatus> m_uiStatus;
    std::unique_ptr<Ui::layCadastrosGerais> m_uiCadastros;

    QWidget* m_telaConexao = nullptr;
    QWidget* m_telaLogin = nullptr;
    QWidget* m_telaReplicador = nullptr;
    QWidget* m_telaParametros = nullptr;
    QWidget* m_telaConfiguracao = nullptr;
    QWidget* m_telaStatus = nullptr;
    QWidget* m_cadastrosGerais = nullptr;
    QTimer* m_tmrTimer = nullptr;

    QHash<QWidget*, QSize> m_tamanhoProjeto;
    std::unique_ptr<ProgressoJanela> m_progresso;
};

} // namespace zuk
