#include "uFrmPrincipal.h"

#include "core/Falhas.h"
#include "core/PastaLogs.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "erp/Consulta.h"
#include "erp/ValidacaoBancos.h"
#include "Estilo.h"
#include "Fontes.h"
#include "LegendaChave.h"
#include "TraducoesQt.h"
#include "ui_layCadastrosGerais.h"
#include "ui_layTelaConexao.h"
#include "ui_layTelaConfiguracao.h"
#include "ui_layTelaLogin.h"
#include "ui_layTelaParametros.h"
#include "ui_layTelaReplicador.h"
#include "ui_layTelaStatus.h"
#include "ValidadorMaiusculas.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// The pictures live in this static library; the resource must be registered by name.
static void IniciarImagens() {
    Q_INIT_RESOURCE(imagens);
}

namespace zuk {

namespace {

const QString kPrefixoTela = QStringLiteral("layTela");

} // namespace

QWidget* TfrmTelaPrincipal::CriarTela(auto& ui) {
    auto* tela = new QWidget(this);
    ui->setupUi(tela);
    // The size the screen was laid out at is the size the window takes to show it.
    m_tamanhoProjeto.insert(tela, tela->size());
    layout()->addWidget(tela);
    return tela;
}

TfrmTelaPrincipal::TfrmTelaPrincipal(CaixaMensagens& caixa, QWidget* parent)
    : QWidget(parent), m_caixa(caixa), m_encerrar([] { QCoreApplication::quit(); }),
      m_uiConexao(std::make_unique<Ui::layTelaConexao>()),
      m_uiLogin(std::make_unique<Ui::layTelaLogin>()),
      m_uiReplicador(std::make_unique<Ui::layTelaReplicador>()),
      m_uiParametros(std::make_unique<Ui::layTelaParametros>()),
      m_uiConfiguracao(std::make_unique<Ui::layTelaConfiguracao>()),
      m_uiStatus(std::make_unique<Ui::layTelaStatus>()),
      m_uiCadastros(std::make_unique<Ui::layCadastrosGerais>()) {
    IniciarImagens();
    RegistrarFonteVerdana();
    InstalarTraducoesQt();
    setObjectName(QStringLiteral("frmTelaPrincipal"));
    setWindowTitle(QStringLiteral("S"));
    setWindowIcon(QIcon(QStringLiteral(":/imagens/logo.png")));
    setStyleSheet(EstiloJanela());

    // The shown screen fills the window; hidden screens take no room. The window's size is
    // set by the screen switch alone.
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->setSizeConstraint(QLayout::SetNoConstraint);

    m_telaConexao = CriarTela(m_uiConexao);
    m_telaLogin = CriarTela(m_uiLogin);
    m_telaReplicador = CriarTela(m_uiReplicador);
    m_telaParametros = CriarTela(m_uiParametros);
    m_telaConfiguracao = CriarTela(m_uiConfiguracao);
    m_telaStatus = CriarTela(m_uiStatus);
    // The group area is laid out apart from the screens and moved onto the parameters screen
    // at creation.
    m_cadastrosGerais = new QWidget(this);
    m_uiCadastros->setupUi(m_cadastrosGerais);
    m_cadastrosGerais->hide();
    LigarLegendasDasChaves(m_cadastrosGerais);
    AjustarFontes(this);

    m_tmrTimer = new QTimer(this);
    m_tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    m_tmrTimer->setInterval(1000);
    connect(m_tmrTimer, &QTimer::timeout, this, [this] { Tratar([this] { tmrTimerTimer(); }); });

    m_progresso = std::make_unique<ProgressoJanela>(*m_uiStatus);
    m_caixa.definirDono(this);

    for (QLineEdit* e : {m_uiConexao->edtConexaoOficialNome, m_uiConexao->edtConexaoOficialIP,
                         m_uiConexao->edtConexaoContigenciaNome,
                         m_uiConexao->edtConexaoContigenciaIP, m_uiLogin->edtLoginUsuario})
        e->setValidator(new ValidadorMaiusculas(e));
    m_uiLogin->edtLoginSenha->installEventFilter(this);
    // Under the window's style sheet the combo box's own item painter draws the highlighted
    // entry white on white; the standard item painter keeps it readable.
    m_uiReplicador->ComboBox1->setItemDelegate(new QStyledItemDelegate(m_uiReplicador->ComboBox1));

    // Enter on a button with the focus presses it, as Space does.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(true);

    Ligar(m_uiConexao->btnConectar, &TfrmTelaPrincipal::btnConectarClick);
    // Enter in a field of the connection screen connects.
    for (QLineEdit* e :
         {m_uiConexao->edtConexaoOficialNome, m_uiConexao->edtConexaoOficialIP,
          m_uiConexao->edtConexaoContigenciaNome, m_uiConexao->edtConexaoContigenciaIP})
        connect(e, &QLineEdit::returnPressed, this,
                [this] { Tratar([this] { btnConectarClick(); }); });
    Ligar(m_uiConexao->btnFechar, &TfrmTelaPrincipal::btnFecharClick);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_uiLogin->btnLoginFechar),
                               static_cast<QAbstractButton*>(m_uiReplicador->btnReplicadorFechar),
                               static_cast<QAbstractButton*>(m_uiParametros->btnParametrosFechar),
                               static_cast<QAbstractButton*>(m_uiConfiguracao->btnConfigFechar)})
        Ligar(b, &TfrmTelaPrincipal::btnReplicadorFecharClick);
    Ligar(m_uiLogin->btnAcessar, &TfrmTelaPrincipal::btnAcessarClick);
    for (QAbstractButton* b :
         {m_uiLogin->btnSuporteEmail, m_uiLogin->btnSuporteTelefone, m_uiLogin->btnSuporteSite})
        Ligar(b, &TfrmTelaPrincipal::btnSuporteClick);
    Ligar(m_uiReplicador->btnReplicar, &TfrmTelaPrincipal::btnReplicarClick);
    Ligar(m_uiReplicador->btnConfiguracoes, &TfrmTelaPrincipal::btnConfiguracoesClick);
    Ligar(m_uiReplicador->btnParametros, &TfrmTelaPrincipal::btnParametrosClick);
    connect(m_uiReplicador->ComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { Tratar([this] { ComboBox1Change(); }); });
    Ligar(m_uiConfiguracao->btnConfigGravar, &TfrmTelaPrincipal::btnConfigGravarClick);
    Ligar(m_uiConfiguracao->btnConfigCancelar, &TfrmTelaPrincipal::btnConfigCancelarClick);
    Ligar(m_uiParametros->btnParametrosGravar, &TfrmTelaPrincipal::btnParametrosGravarClick);
    Ligar(m_uiParametros->btnParametrosCancelar, &TfrmTelaPrincipal::btnParametrosCancelarClick);
    Ligar(m_uiCadastros->btnMenuCadastrosGerais, &TfrmTelaPrincipal::btnMenuCadastrosGeraisClick);
    Ligar(m_uiCadastros->btnMenuClientes, &TfrmTelaPrincipal::btnMenuClientesClick);
    Ligar(m_uiCadastros->btnMenuProdutos, &TfrmTelaPrincipal::btnMenuProdutosClick);
    Ligar(m_uiCadastros->btnMenuPrecos, &TfrmTelaPrincipal::btnMenuPrecosClick);
    Ligar(m_uiCadastros->btnMenuForProd, &TfrmTelaPrincipal::btnMenuForProdClick);
    Ligar(m_uiCadastros->btnMenuEntradas, &TfrmTelaPrincipal::btnMenuEntradasClick);

    Tratar([this] { FormCreate(); });
}

TfrmTelaPrincipal::~TfrmTelaPrincipal() = default;

void TfrmTelaPrincipal::definirEncerramento(std::function<void()> encerrar) {
    m_encerrar = std::move(encerrar);
}

void TfrmTelaPrincipal::Tratar(const std::function<void()>& manipulador) {
    try {
        manipulador();
    } catch (const AbortoSilencioso&) {
        // The handler has told the user already.
    } catch (...) {
        m_caixa.mostrarErro(MensagemDaFalha(std::current_exception()));
    }
}

void TfrmTelaPrincipal::Ligar(QAbstractButton* botao, void (TfrmTelaPrincipal::*manipulador)()) {
    connect(botao, &QAbstractButton::clicked, this,
            [this, manipulador] { Tratar([this, manipulador] { (this->*manipulador)(); }); });
}

void TfrmTelaPrincipal::Encerrar() {
    if (m_encerrar)
        m_encerrar();
}

// ---- screen switch ---------------------------------------------------------------------------

void TfrmTelaPrincipal::OcultarTelas(QWidget* tela) {
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->objectName().left(7) == kPrefixoTela && !w->isHidden())
            w->setVisible(false);
    }
    if (tela && tela->isHidden())
        tela->setVisible(true);
    // The new screen is drawn before the caller goes on.
    QCoreApplication::processEvents();
}

QWidget* TfrmTelaPrincipal::telaVisivel() const {
    for (QWidget* tela : {m_telaConexao, m_telaLogin, m_telaReplicador, m_telaParametros,
                          m_telaConfiguracao, m_telaStatus})
        if (!tela->isHidden())
            return tela;
    return nullptr;
}

void TfrmTelaPrincipal::DefinirMoldura(bool sizeable) {
    if (windowFlags().testFlag(Qt::FramelessWindowHint) == !sizeable)
        return;
    // Changing a window's flags hides it; it is shown again as it was.
    const bool visivel = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, !sizeable);
    if (visivel)
        show();
}

void TfrmTelaPrincipal::MostrarTela(QWidget* tela) {
    OcultarTelas(tela);
    tela->move(0, 0);
    const QRect display = screen()->geometry();
    const QSize tamanho = tela == m_telaStatus ? QSize(215, 310) : m_tamanhoProjeto.value(tela);
    // Dragged smaller, the window stops where the screen's controls would start to overlap.
    setMinimumSize(tela->minimumSizeHint().boundedTo(tamanho));
    if (tela == m_telaStatus) {
        // A small borderless window near the top right corner of the display.
        DefinirMoldura(false);
        tela->setGeometry(0, 0, tamanho.width(), tamanho.height());
        setGeometry(display.width() - 240, 35, tela->width(), tela->height());
    } else {
        DefinirMoldura(true);
        setGeometry(static_cast<int>(std::trunc((display.width() - tamanho.width()) / 2.0)),
                    static_cast<int>(std::trunc((display.height() - tamanho.height()) / 2.0)),
                    tamanho.width(), tamanho.height());
    }
}

void TfrmTelaPrincipal::mostrarTelaStatus() {
    MostrarTela(m_telaStatus);
}

void TfrmTelaPrincipal::mostrarTelaReplicador() {
    MostrarTela(m_telaReplicador);
}

// ---- start-up, connection screen, closing ----------------------------------------------------

void TfrmTelaPrincipal::FormCreate() {
    ExtrairBibliotecas();
    m_telaLogin->setVisible(false);
    CriarPastaLogs(G().argumentos);
    auto* hospedeiro = new QVBoxLayout(m_uiParametros->pnlCadastrosGeraisGeral);
    hospedeiro->setContentsMargins(0, 0, 0, 0);
    hospedeiro->addWidget(m_uiCadastros->pnlCadastrosGerais);
    ReiniciarMenus();
    m_uiLogin->lblVersao->setText(QStringLiteral("Versão ") + VersaoArquivo());
}

void TfrmTelaPrincipal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Connecting may show boxes: it runs once the window is up, from the event loop.
    QMetaObject::invokeMethod(
        this, [this] { Tratar([this] { FormShow(); }); }, Qt::QueuedConnection);
}

namespace {

// One database as both origin and destination: told, and the caller stays on (or goes to) the
// connection screen so that the names can be fixed.
bool RecusouMesmoBanco(Mensagens& caixa) {
    const QString recusa = RecusaMesmoBanco(ConexaoOrigem(), ConexaoDestino());
    if (recusa.isEmpty())
        return false;
    caixa.mostrarMensagem(recusa);
    return true;
}

} // namespace

void TfrmTelaPrincipal::FormShow() {
    // Told once the window is up, rather than by the first refused row of a run.
    if (G().argumentos.gravaLogs()) {
        try {
            VerificarPastaLogs();
        } catch (const ErroArquivo& erro) {
            m_caixa.mostrarErro(erro.mensagem());
        }
    }
    if (ConectarBancos() && !RecusouMesmoBanco(m_caixa))
        PrepararLogin();
    else
        MostrarTela(m_telaConexao);
}

void TfrmTelaPrincipal::btnConectarClick() {
    GravarRegistro(QStringLiteral("an"), m_uiConexao->edtConexaoOficialNome->text());
    GravarRegistro(QStringLiteral("ah"), m_uiConexao->edtConexaoOficialIP->text());
    GravarRegistro(QStringLiteral("bn"), m_uiConexao->edtConexaoContigenciaNome->text());
    GravarRegistro(QStringLiteral("bh"), m_uiConexao->edtConexaoContigenciaIP->text());
    CriarConexoes();
    if (!ConectarBancos())
        m_caixa.mostrarMensagem(QStringLiteral("Não foi possível conectar"));
    else if (!RecusouMesmoBanco(m_caixa))
        PrepararLogin();
}

void TfrmTelaPrincipal::btnFecharClick() {
    Encerrar();
}

void TfrmTelaPrincipal::btnReplicadorFecharClick() {
    Encerrar();
}

void TfrmTelaPrincipal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F9)
        Tratar([this] { FormKeyDown(120); });
    if (event->key() == Qt::Key_Escape && m_replicando)
        Tratar([this] { PerguntarInterrupcao(); });
    // The key is not consumed.
    QWidget::keyPressEvent(event);
}

void TfrmTelaPrincipal::closeEvent(QCloseEvent* event) {
    // Closing must not hide a run that goes on unseen: the run is asked to stop instead, and
    // ends cleanly.
    if (m_replicando) {
        event->ignore();
        Tratar([this] { PerguntarInterrupcao(); });
        return;
    }
    QWidget::closeEvent(event);
}

void TfrmTelaPrincipal::FormKeyDown(int tecla) {
    if (tecla == 120 && !m_telaReplicador->isHidden())
        btnReplicarClick();
}

bool TfrmTelaPrincipal::eventFilter(QObject* objeto, QEvent* event) {
    if (objeto == m_uiLogin->edtLoginSenha && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            Tratar([this] { edtLoginSenhaKeyDown(13); });
    }
    return QWidget::eventFilter(objeto, event);
}

} // namespace zuk
