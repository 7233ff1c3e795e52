// The window driven end to end on a demo pair: connecting, logging in as manager and as
// ordinary user, the configuration and parameters screens with their saves, and a replication
// started by F9 with the progress screen in between.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"
#include "ApoioJanela.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "replication/uReplicacaoLogica.h"
#include "ui/uFrmPrincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace zuk;
using namespace zuk::teste;

namespace {

const QString kGerente = QStringLiteral("ZUKGERENTE");
const QString kSenhaGerente = QStringLiteral("hv3r@KK");
const QString kUsuario = QStringLiteral("ZUKUSUARIO");
const QString kSenhaUsuario = QStringLiteral("hv3r@LL");

// Runs `acao` once, when the watched widget is shown.
class AoMostrar : public QObject {
public:
    AoMostrar(QWidget* alvo, std::function<void()> acao) : m_acao(std::move(acao)) {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && m_acao) {
            std::exchange(m_acao, nullptr)();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_acao;
};

// Counts the times the watched widget is made visible (not the times its window is shown
// again around it).
class ContarMostras : public QObject {
public:
    explicit ContarMostras(QWidget* alvo) { alvo->installEventFilter(this); }
    int vezes = 0;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::ShowToParent)
            ++vezes;
        return QObject::eventFilter(objeto, evento);
    }
};

// The application's cursor as a person sees it over the window: the override cursor's shape,
// or none.
std::optional<Qt::CursorShape> CursorDaAplicacao() {
    if (const QCursor* c = QGuiApplication::overrideCursor())
        return c->shape();
    return std::nullopt;
}

} // namespace

class TstFluxoJanela : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void conectarComOsNomesDoDemo();
    void mesmoBancoVoltaAConexao_data();
    void mesmoBancoVoltaAConexao();
    void pastaDeLogsNaPartida_data();
    void pastaDeLogsNaPartida();
    void focoNoLogin_data();
    void focoNoLogin();
    void loginRecusado_data();
    void loginRecusado();
    void gerenteGravaConfiguracao();
    void empresaInvalidaMostraOCampo_data();
    void empresaInvalidaMostraOCampo();
    void usuarioGravaParametros();
    void usuarioComumNaoConfigura();
    void f9Replica();
    void umaExecucaoPorPedido_data();
    void umaExecucaoPorPedido();
    void cursorOcupadoAteOProgresso_data();
    void cursorOcupadoAteOProgresso();
    void f9SemTabelaDoPlano();
    void f9DestinoOcupado();
    void interromper_data();
    void interromper();
    void loginReligaGatilhos();
    void falhasDoBanco_data();
    void falhasDoBanco();

private:
    template <class T> T* controle(const char* nome) { return Controle<T>(m_janela.get(), nome); }
    void clicar(const char* nome) { controle<QAbstractButton>(nome)->click(); }
    // As the program starts: connections defined from the settings, then the window.
    void abrirJanela() {
        CriarConexoes();
        m_janela = std::make_unique<TfrmTelaPrincipal>(*m_caixa);
        m_janela->definirEncerramento([this] { ++m_encerramentos; });
        m_janela->show();
        QCoreApplication::processEvents();
    }
    void abrirComODemo() {
        GravarRegistro(QStringLiteral("an"), nomeNoParDemo(true));
        GravarRegistro(QStringLiteral("bn"), nomeNoParDemo(false));
        abrirJanela();
    }
    static QString nomeNoParDemo(bool origem) {
        return origem ? teste::ParDemo::nomeOrigem() : teste::ParDemo::nomeContingencia();
    }
    void entrar(const QString& usuario, const QString& senha) {
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
        auto* edtUsuario = controle<QLineEdit>("edtLoginUsuario");
        edtUsuario->clear();
        QTest::keyClicks(edtUsuario, usuario.toLower());
        QTest::keyClicks(controle<QLineEdit>("edtLoginSenha"), senha);
        // Enter in the password field logs in like "Acessar".
        QTest::keyClick(controle<QLineEdit>("edtLoginSenha"), Qt::Key_Return);
        QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    }

    // The parameters screen left with only the customers switched on, for short runs.
    void replicarSoClientes() {
        clicar("btnParametros");
        clicar("btnMenuClientes");
        clicar("chkbxParametrosClientesReplicar");
        clicar("btnMenuEntradas");
        clicar("chkbxParametrosEntrada");
        clicar("btnParametrosGravar");
    }

    // Another run, alive, holds the destination.
    void ocuparDestino() {
        teste::Executar(
            m_par->contingencia(),
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS TBZUKTRAVA (ID INTEGER NOT NULL PRIMARY KEY, TOKEN "
                "VARCHAR(64) NOT NULL, USUARIO VARCHAR(50), MAQUINA VARCHAR(255), PROCESSO "
                "BIGINT, INICIO VARCHAR(40), BATIMENTO BIGINT NOT NULL, TRIGGERS CHAR(1) NOT "
                "NULL);"
                "INSERT INTO TBZUKTRAVA VALUES (1, 'x', 'NOITE', 'outra-maquina', 1, "
                "'2026-01-01T02:00:00-03:00', %1, 'N');")
                .arg(QDateTime::currentSecsSinceEpoch()));
    }

    std::unique_ptr<teste::ParDemo> m_par;
    std::unique_ptr<CaixaGravadora> m_caixa;
    std::unique_ptr<TfrmTelaPrincipal> m_janela;
    int m_encerramentos = 0;
};

void TstFluxoJanela::init() {
    teste::ReiniciarEstado();
    ApagarConfiguracoes();
    m_par = std::make_unique<teste::ParDemo>();
    m_caixa = std::make_unique<CaixaGravadora>();
    m_encerramentos = 0;
}

void TstFluxoJanela::cleanup() {
    m_janela.reset();
    teste::ReiniciarEstado();
    m_caixa.reset();
    m_par.reset();
}

void TstFluxoJanela::conectarComOsNomesDoDemo() {
    abrirJanela();
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConexao());
    QTest::keyClicks(controle<QLineEdit>("edtConexaoOficialNome"), "origem");
    QTest::keyClicks(controle<QLineEdit>("edtConexaoContigenciaNome"), "contingencia");
    clicar("btnConectar");
    QVERIFY2(m_caixa->textos.isEmpty(), qPrintable(m_caixa->textos.join('\n')));
    QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
    QCOMPARE(m_janela->size(), QSize(600, 400));
    QCOMPARE(LerRegistro(kChaveRegistro, "an"), QStringLiteral("ORIGEM"));
    QCOMPARE(LerRegistro(kChaveRegistro, "bn"), QStringLiteral("CONTINGENCIA"));
    // The login preparation settled ZUK into the origin: its tables and users are there.
    QCOMPARE(teste::Contar(m_par->origem(), "TBGERSENHA", "NOME IN ('ZUKGERENTE','ZUKUSUARIO')"),
             2);
    QCOMPARE(teste::Contar(m_par->origem(), "TBZUKCONFIG"), 1);
}

void TstFluxoJanela::mesmoBancoVoltaAConexao_data() {
    QTest::addColumn<bool>("naPartida"); // else typed on the connection screen
    QTest::addColumn<QString>("destino");
    QTest::newRow("at start, the same name") << true << "ORIGEM";
    QTest::newRow("at start, another case and the suffix") << true << "origem.db";
    QTest::newRow("typed on the connection screen") << false << "origem";
}

// The origin given again as the destination: a box naming both, then the connection screen to
// fix the names; nothing is settled into the origin.
void TstFluxoJanela::mesmoBancoVoltaAConexao() {
    QFETCH(bool, naPartida);
    QFETCH(QString, destino);
    const qint64 objetosAntes = teste::Contar(m_par->origem(), "sqlite_master");
    if (naPartida) {
        GravarRegistro(QStringLiteral("an"), nomeNoParDemo(true));
        GravarRegistro(QStringLiteral("bn"), destino);
        abrirJanela();
    } else {
        abrirJanela();
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConexao());
        QTest::keyClicks(controle<QLineEdit>("edtConexaoOficialNome"), "origem");
        QTest::keyClicks(controle<QLineEdit>("edtConexaoContigenciaNome"), destino);
        clicar("btnConectar");
    }
    QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    // the edits turn what is typed into upper case; the stored settings are as they were kept
    QCOMPARE(m_caixa->textos.size(), 1);
    QVERIFY2(m_caixa->textos.first().startsWith(
                 QStringLiteral("O banco de origem \"ORIGEM\" e o banco de destino \"%1\" são o "
                                "mesmo banco de dados")
                     .arg(naPartida ? destino : destino.toUpper())),
             qPrintable(m_caixa->textos.first()));
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConexao());
    QCOMPARE(teste::Contar(m_par->origem(), "sqlite_master"), objetosAntes);
    // the names fixed, "Conectar" goes on to the login
    m_caixa->limpar();
    auto* edtDestino = controle<QLineEdit>("edtConexaoContigenciaNome");
    edtDestino->clear();
    QTest::keyClicks(edtDestino, "contingencia");
    clicar("btnConectar");
    QVERIFY2(m_caixa->textos.isEmpty(), qPrintable(m_caixa->textos.join('\n')));
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
}

void TstFluxoJanela::pastaDeLogsNaPartida_data() {
    QTest::addColumn<bool>("bloqueada"); // a file named "logs" in the working directory
    QTest::newRow("started from another folder") << false;
    QTest::newRow("a file in the folder's place") << true;
}

// Started with LOG from another folder: "logs" is made in the working directory, where the log
// files are written; when it cannot be used, a box says so at start, and the window goes on.
void TstFluxoJanela::pastaDeLogsNaPartida() {
    QFETCH(bool, bloqueada);
    QTemporaryDir trabalho;
    QVERIFY(trabalho.isValid());
    const QString logs = trabalho.filePath(QStringLiteral("logs"));
    if (bloqueada) {
        QFile f(logs);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(trabalho.path()));
    G().argumentos = Argumentos{QStringLiteral("X"), QStringLiteral("LOG")};
    abrirComODemo();
    G().argumentos = Argumentos{};
    QDir::setCurrent(antes);
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/logs")));
    QCOMPARE(QFileInfo(logs).isDir(), !bloqueada);
    if (bloqueada) {
        QCOMPARE(m_caixa->erros.size(), 1);
        QVERIFY2(m_caixa->erros.first().contains(
                     QStringLiteral("Não foi possível usar a pasta de logs")),
                 qPrintable(m_caixa->erros.first()));
    } else {
        QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    }
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
}

void TstFluxoJanela::focoNoLogin_data() {
    QTest::addColumn<QString>("lembrado");
    QTest::addColumn<QString>("foco");
    QTest::newRow("nobody remembered") << ""
                                       << "edtLoginUsuario";
    QTest::newRow("last user remembered") << "ZUKUSUARIO"
                                          << "edtLoginSenha";
}

void TstFluxoJanela::focoNoLogin() {
    QFETCH(QString, lembrado);
    QFETCH(QString, foco);
    if (!lembrado.isEmpty())
        GravarRegistro(QStringLiteral("User"), lembrado);
    abrirComODemo();
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
    QCOMPARE(controle<QLineEdit>("edtLoginUsuario")->text(), lembrado);
    QCOMPARE(m_janela->focusWidget()->objectName(), foco);
    // F9 away from the replication screen does nothing.
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
    QVERIFY(m_caixa->textos.isEmpty() && m_caixa->erros.isEmpty());
}

void TstFluxoJanela::loginRecusado_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("wrong password")
        << kGerente << "hv3r@kk" << false << "Usuário ou senha inválidos";
    QTest::newRow("empty password") << kGerente << "" << false << "Usuário ou senha inválidos";
    QTest::newRow("unknown user") << "NINGUEM" << kSenhaGerente << false
                                  << "Usuário ou senha inválidos";
    QTest::newRow("ERP user without access")
        << "OPERADOR"
        << "Operador@2024" << false
        << "Acesso negado. Usuário não tem permissão para acessar o programa.";
    // Enter on a blank password does nothing at all.
    QTest::newRow("Enter on blanks") << kGerente << "   " << true << "";
}

void TstFluxoJanela::loginRecusado() {
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(bool, enter);
    QFETCH(QString, mensagem);
    abrirComODemo();
    QTest::keyClicks(controle<QLineEdit>("edtLoginUsuario"), usuario);
    QTest::keyClicks(controle<QLineEdit>("edtLoginSenha"), senha);
    if (enter)
        QTest::keyClick(controle<QLineEdit>("edtLoginSenha"), Qt::Key_Return);
    else
        clicar("btnAcessar");
    QCOMPARE(m_caixa->textos, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QVERIFY(m_caixa->erros.isEmpty());
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
    QCOMPARE(controle<QLineEdit>("edtLoginSenha")->text(), senha); // not cleared
    QVERIFY(LerRegistro(kChaveRegistro, "User").isEmpty());
    if (mensagem == QLatin1String("Usuário ou senha inválidos")) {
        QCOMPARE(m_janela->focusWidget(), controle<QLineEdit>("edtLoginUsuario"));
        QCOMPARE(controle<QLineEdit>("edtLoginUsuario")->selectedText(), usuario);
    }
}

void TstFluxoJanela::gerenteGravaConfiguracao() {
    abrirComODemo();
    entrar(kGerente, kSenhaGerente);
    QCOMPARE(G().ProgramaAcesso, QStringLiteral("ZUK999E"));
    QCOMPARE(LerRegistro(kChaveRegistro, "User"), kGerente);

    clicar("btnConfiguracoes");
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConfiguracao());
    QVERIFY(m_caixa->textos.isEmpty());
    auto* info = controle<QAbstractButton>("chkbxConfigInfoContabil");
    QVERIFY(!info->isChecked());
    QTest::mouseClick(info, Qt::LeftButton, {}, QPoint(8, info->height() / 2));
    QVERIFY(info->isChecked());
    clicar("btnConfigGravar");
    QCOMPARE(m_caixa->textos, QStringList{QStringLiteral("Configurações salvas com sucesso.")});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QCOMPARE(teste::LinhaComoTexto(m_par->origem(),
                                   "SELECT Config_InfoContabil, Config_DesabilitaTrigger, "
                                   "Config_EmpOficial FROM TBZUKCONFIG"),
             (QStringList{"1", "1", "001"}));

    // A company the origin does not know is refused, nothing is stored, the screen stays.
    m_caixa->limpar();
    clicar("btnConfiguracoes");
    controle<QLineEdit>("edtConfigEmpresaContigencia")->setText(QStringLiteral("9'9"));
    info->setChecked(false);
    clicar("btnConfigGravar");
    QCOMPARE(m_caixa->textos, QStringList{QStringLiteral("Informe a empresa corretamente")});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConfiguracao());
    QCOMPARE(m_janela->focusWidget(), controle<QLineEdit>("edtConfigEmpresaContigencia"));
    // "Cancelar" brings the stored row back and leaves.
    clicar("btnConfigCancelar");
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QVERIFY(info->isChecked());
    QCOMPARE(controle<QLineEdit>("edtConfigEmpresaContigencia")->text(), QStringLiteral("001"));
    QCOMPARE(teste::LinhaComoTexto(m_par->origem(),
                                   "SELECT Config_InfoContabil, Config_EmpContingencia FROM "
                                   "TBZUKCONFIG"),
             (QStringList{"1", "001"}));
}

void TstFluxoJanela::empresaInvalidaMostraOCampo_data() {
    QTest::addColumn<QString>("campo");
    QTest::newRow("official company") << "edtConfigEmpresaOrigem";
    QTest::newRow("contingency company") << "edtConfigEmpresaContigencia";
}

// "Gravar" pressed on the "Paramêtros" tab with a company the origin does not know: the box
// says so, and the tab that holds the code comes to the front with the cursor in the field.
void TstFluxoJanela::empresaInvalidaMostraOCampo() {
    QFETCH(QString, campo);
    abrirComODemo();
    entrar(kGerente, kSenhaGerente);
    clicar("btnConfiguracoes");
    auto* abas = controle<QTabWidget>("tabConfig");
    QCOMPARE(abas->currentWidget(), controle<QWidget>("tabConfigParametros"));
    auto* edt = m_janela->findChild<QLineEdit*>(campo);
    edt->setText(QStringLiteral("999"));
    m_caixa->limpar();
    clicar("btnConfigGravar");
    QCOMPARE(m_caixa->textos, QStringList{QStringLiteral("Informe a empresa corretamente")});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConfiguracao());
    QCOMPARE(abas->currentWidget(), controle<QWidget>("tabConfigPadroes"));
    QVERIFY(edt->isVisible());
    QCOMPARE(QApplication::focusWidget(), edt);
}

void TstFluxoJanela::usuarioGravaParametros() {
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    clicar("btnParametros");
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaParametros());
    clicar("btnMenuProdutos");
    clicar("chkbxParametrosProdutosReplicar");
    clicar("btnMenuPrecos");
    QVERIFY(controle<QWidget>("pnlMenuPrecos")->isVisible());
    QVERIFY(!controle<QWidget>("pnlMenuProdutos")->isVisible());
    QVERIFY(controle<QAbstractButton>("btnMenuPrecos")->isChecked());
    QVERIFY(!controle<QAbstractButton>("btnMenuProdutos")->isChecked());
    clicar("chkbxParametrosPrecoAtualizar");
    clicar("btnParametrosGravar");
    QCOMPARE(m_caixa->textos, QStringList{QStringLiteral("Parâmetros salvos com sucesso.")});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    // The first login created the row with everything off; the save stored the screen, the
    // inbound-invoice switch (on by default) included.
    QCOMPARE(teste::LinhaComoTexto(m_par->origem(),
                                   "SELECT Produtos_Replicar, Preco_Atualizar, Preco_Replicar, "
                                   "Entrada_Replicar FROM TBZUKPARAMETROS WHERE usuario = "
                                   "'ZUKUSUARIO'"),
             (QStringList{"1", "1", "0", "1"}));

    // "Cancelar" throws away what was not saved.
    clicar("btnParametros");
    clicar("chkbxParametrosPrecoReplicar");
    QVERIFY(controle<QAbstractButton>("chkbxParametrosPrecoReplicar")->isChecked());
    clicar("btnParametrosCancelar");
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QVERIFY(!controle<QAbstractButton>("chkbxParametrosPrecoReplicar")->isChecked());
    QVERIFY(controle<QAbstractButton>("chkbxParametrosPrecoAtualizar")->isChecked());
}

void TstFluxoJanela::usuarioComumNaoConfigura() {
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    QCOMPARE(G().ProgramaAcesso, QStringLiteral("ZUK000E"));
    for (int vez = 0; vez < 2; ++vez) {
        clicar("btnConfiguracoes");
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    }
    QCOMPARE(m_caixa->textos, (QStringList{"Acesso Negado", "Acesso Negado"}));
}

void TstFluxoJanela::f9Replica() {
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    // Customers are copied (the inbound invoices, on by default, are left out); the date
    // filter moves to "1 Ano" and is stored at the start.
    clicar("btnParametros");
    clicar("btnMenuClientes");
    clicar("chkbxParametrosClientesReplicar");
    clicar("chkbxParametrosClientesAtualizar");
    clicar("btnMenuEntradas");
    clicar("chkbxParametrosEntrada");
    clicar("btnParametrosGravar");
    controle<QComboBox>("ComboBox1")->setCurrentIndex(8);
    const QString data = controle<QLineEdit>("edtData")->text();
    QCOMPARE(data, QDate::currentDate().addDays(-365).toString(Qt::ISODate));
    const qint64 clientesAntes = teste::Contar(m_par->contingencia(), "TBUNICLIFOR");
    const qint64 auditoriaAntes = teste::Contar(m_par->contingencia(), "TBGERLOGAUDITORIA");
    m_caixa->limpar();

    // While the closing box is open the progress screen shows the final figures.
    const QRect display = QGuiApplication::primaryScreen()->geometry();
    bool vistoNaCaixa = false;
    m_caixa->aoMostrar = [&](const QString&) {
        vistoNaCaixa = true;
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaStatus());
        QCOMPARE(m_janela->geometry(), QRect(display.width() - 240, 35, 215, 310));
        QVERIFY(m_janela->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(G().TotalRegistros > 0);
        const QString total = QString::number(G().TotalRegistros);
        QCOMPARE(controle<QLabel>("lblRepGeral")->text(), total + " de " + total);
        QCOMPARE(controle<QProgressBar>("pbGeral")->value(), G().TotalRegistros);
        QCOMPARE(controle<QProgressBar>("pbGeral")->maximum(), G().TotalRegistros);
        QVERIFY(!controle<QLabel>("lblRepTabela")->text().contains(QLatin1String("DBA.")));
        QVERIFY(m_janela->tmrTimer()->isActive() || G().TotalRegistros == 0);
        // The clock ticks over the final figures: elapsed, remaining 0, and the "/" dates.
        m_janela->tmrTimerTimer();
        QVERIFY(!m_janela->tmrTimer()->isActive());
        QCOMPARE(controle<QLabel>("lblTempoRestante")->text(), QStringLiteral("00:00:00"));
        QVERIFY(controle<QLabel>("lblRegistrosPorSegundo")
                    ->text()
                    .endsWith(QLatin1String(" Registros / Segundo")));
        QCOMPARE(controle<QLabel>("lblDataHora")->text().mid(2, 1), QStringLiteral("/"));
    };
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    m_caixa->aoMostrar = nullptr;

    QVERIFY(vistoNaCaixa);
    QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    QCOMPARE(m_caixa->textos, QStringList{kMensagemSucesso});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QCOMPARE(m_janela->size(), QSize(600, 400));
    QVERIFY(!m_janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!m_janela->tmrTimer()->isActive());
    QCOMPARE(G().TotalRegistros, 0);
    QCOMPARE(controle<QProgressBar>("pbGeral")->value(), 0);
    QCOMPARE(controle<QProgressBar>("pbTabela")->value(), 0);
    // The destination received the customers it lacked; the filter position was stored.
    QVERIFY(teste::Contar(m_par->contingencia(), "TBUNICLIFOR") > clientesAntes);
    QCOMPARE(teste::LinhaComoTexto(m_par->origem(),
                                   "SELECT ComboBoxID FROM TBZUKPARAMETROS WHERE usuario = "
                                   "'ZUKUSUARIO'"),
             QStringList{"8"});
    // "Desabilita Triggers" is on by default: the destination's audit triggers stayed quiet
    // during the run and are on again after it.
    QCOMPARE(teste::Contar(m_par->contingencia(), "TBGERLOGAUDITORIA"), auditoriaAntes);
    QCOMPARE(teste::LinhaComoTexto(m_par->contingencia(),
                                   "SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' "
                                   "AND OPCAO = 'FIRE_TRIGGERS'"),
             QStringList{"ON"});
}

void TstFluxoJanela::umaExecucaoPorPedido_data() {
    QTest::addColumn<int>("f9");      // F9 presses queued
    QTest::addColumn<int>("cliques"); // clicks on "Replicar" queued after them
    QTest::newRow("five F9") << 5 << 0;
    QTest::newRow("two clicks") << 0 << 2;
    QTest::newRow("F9 then clicks") << 2 << 3;
}

// Presses and clicks that wait in the event queue while a run is being prepared start nothing
// more: the first starts the one run, the others find it under way and are dropped.
void TstFluxoJanela::umaExecucaoPorPedido() {
    QFETCH(int, f9);
    QFETCH(int, cliques);
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    replicarSoClientes();
    m_caixa->limpar();
    ContarMostras progresso(m_janela->layTelaStatus());
    auto* replicar = controle<QAbstractButton>("btnReplicar");
    const QPointF meio = QRectF(replicar->rect()).center();
    for (int i = 0; i < f9; ++i)
        QCoreApplication::postEvent(m_janela.get(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier));
    for (int i = 0; i < cliques; ++i)
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                replicar,
                new QMouseEvent(tipo, meio, replicar->mapToGlobal(meio), Qt::LeftButton,
                                tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // anything left in the queue gets its chance too

    QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    QCOMPARE(progresso.vezes, 1);
    QCOMPARE(m_caixa->textos, QStringList{kMensagemSucesso});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QCOMPARE(teste::Contar(m_par->contingencia(), "TBZUKTRAVA"), 0);
}

void TstFluxoJanela::cursorOcupadoAteOProgresso_data() {
    QTest::addColumn<bool>("ocupado"); // another run holds the destination
    QTest::newRow("run") << false;
    QTest::newRow("destination held by another run") << true;
}

// From the key until the progress screen is up the application shows the busy cursor: the
// window answers nothing then (the plan, the tables' check, the lock). The progress screen and
// every box after it have the normal cursor, and so has the window once the click is over.
void TstFluxoJanela::cursorOcupadoAteOProgresso() {
    QFETCH(bool, ocupado);
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    replicarSoClientes();
    if (ocupado)
        ocuparDestino();
    m_caixa->limpar();
    QVERIFY(!CursorDaAplicacao());

    // The first moment the event loop runs inside the click, the replication screen still up.
    bool vistoAntes = false;
    QTimer::singleShot(0, m_janela.get(), [&] {
        vistoAntes = true;
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
        QCOMPARE(CursorDaAplicacao(), std::optional(Qt::WaitCursor));
    });
    std::optional<Qt::CursorShape> naCaixa{Qt::WaitCursor};
    m_caixa->aoMostrar = [&](const QString&) { naCaixa = CursorDaAplicacao(); };
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    m_caixa->aoMostrar = nullptr;

    QVERIFY(vistoAntes);
    QCOMPARE(m_caixa->erros.size(), ocupado ? 1 : 0);
    if (!ocupado) {
        QCOMPARE(m_caixa->textos, QStringList{kMensagemSucesso});
        QCOMPARE(naCaixa, std::nullopt);
    }
    QCOMPARE(CursorDaAplicacao(), std::nullopt);
}

void TstFluxoJanela::interromper_data() {
    QTest::addColumn<bool>("fechar"); // closing the window (Alt+F4), else Esc
    QTest::addColumn<bool>("sim");
    QTest::newRow("Esc, Sim") << false << true;
    QTest::newRow("Esc, Não") << false << false;
    QTest::newRow("close, Sim") << true << true;
    QTest::newRow("close, Não") << true << false;
}

// Esc or closing the window during a run asks first; "Sim" stops the run at its next row with
// the same clean ending as a failure (triggers on, progress reset, replication screen), "Não"
// lets it finish. The window never goes away under a running run.
void TstFluxoJanela::interromper() {
    QFETCH(bool, fechar);
    QFETCH(bool, sim);
    abrirComODemo();
    entrar(kGerente, kSenhaGerente);
    replicarSoClientes();
    m_caixa->limpar();
    m_caixa->resposta = sim;
    // The request arrives once the progress screen is up, as a person's key or click would.
    AoMostrar aoMostrar(m_janela->layTelaStatus(), [this, fechar] {
        if (fechar)
            QMetaObject::invokeMethod(m_janela.get(), &QWidget::close, Qt::QueuedConnection);
        else
            QCoreApplication::postEvent(
                m_janela.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    QTest::keyClick(m_janela.get(), Qt::Key_F9);

    QCOMPARE(m_caixa->perguntas, QStringList{QStringLiteral("Interromper a replicação?")});
    QVERIFY(m_janela->isVisible());
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QCOMPARE(G().TotalRegistros, 0);
    QVERIFY(m_caixa->erros.isEmpty());
    QCOMPARE(m_caixa->textos,
             QStringList{sim ? QStringLiteral("Replicação interrompida a pedido do usuário.")
                             : kMensagemSucesso});
    QCOMPARE(teste::LinhaComoTexto(m_par->contingencia(),
                                   "SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' "
                                   "AND OPCAO = 'FIRE_TRIGGERS'"),
             QStringList{"ON"});
    QCOMPARE(teste::Contar(m_par->contingencia(), "TBZUKTRAVA"), 0);
    // Closing works again once no run is under way.
    if (fechar) {
        m_janela->close();
        QVERIFY(!m_janela->isVisible());
    }
}

// A run killed outright left the destination's triggers off and its lock behind: the next
// login finds its holder silent for long, switches the triggers on and says so.
void TstFluxoJanela::loginReligaGatilhos() {
    teste::Executar(
        m_par->contingencia(),
        "CREATE TABLE IF NOT EXISTS ZUK_OPCOES_LOGIN (LOGIN VARCHAR(128) NOT NULL, OPCAO "
        "VARCHAR(128) NOT NULL, VALOR VARCHAR(128), PRIMARY KEY (LOGIN, OPCAO));"
        "INSERT OR REPLACE INTO ZUK_OPCOES_LOGIN VALUES ('GRELMO', 'FIRE_TRIGGERS', 'OFF');"
        "CREATE TABLE TBZUKTRAVA (ID INTEGER NOT NULL PRIMARY KEY, TOKEN VARCHAR(64) NOT NULL, "
        "USUARIO VARCHAR(50), MAQUINA VARCHAR(255), PROCESSO BIGINT, INICIO VARCHAR(40), "
        "BATIMENTO BIGINT NOT NULL, TRIGGERS CHAR(1) NOT NULL);"
        "INSERT INTO TBZUKTRAVA VALUES (1, 'x', 'NOITE', 'outra-maquina', 1, "
        "'2026-01-01T02:00:00-03:00', 0, 'S');");
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    QCOMPARE(m_caixa->textos.size(), qsizetype(1));
    QVERIFY(m_caixa->textos.first().contains(QStringLiteral("usuário NOITE")));
    QVERIFY(m_caixa->textos.first().contains(QStringLiteral("Os gatilhos foram religados")));
    QCOMPARE(teste::LinhaComoTexto(m_par->contingencia(),
                                   "SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' "
                                   "AND OPCAO = 'FIRE_TRIGGERS'"),
             QStringList{"ON"});
    QCOMPARE(teste::Contar(m_par->contingencia(), "TBZUKTRAVA"), 0);
}

// Another run holds the destination: F9 ends in the error box saying who holds it, in the
// system's own words, and the holder's row stays.
void TstFluxoJanela::f9DestinoOcupado() {
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    ocuparDestino();
    m_caixa->limpar();
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    QCOMPARE(m_caixa->erros.size(), qsizetype(1));
    QVERIFY2(m_caixa->erros.first().startsWith(
                 QStringLiteral("Outra replicação está em andamento neste banco de destino "
                                "(usuário NOITE, máquina outra-maquina")),
             qPrintable(m_caixa->erros.first()));
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QCOMPARE(teste::Contar(m_par->contingencia(), "TBZUKTRAVA"), 1);
}

// A table of the plan missing from the origin: F9 ends in the error box naming it before the
// clean-ups run, so the contingency company's rule rows stay where they are (they would be
// deleted and never copied back), and the window stays on the replication screen.
void TstFluxoJanela::f9SemTabelaDoPlano() {
    const QStringList regras{"TBESTLIGCONDICAO",       "TBVENREGRACOMERCIALALM",
                             "TBVENREGRACOMERCIALCPG", "TBVENREGRACOMERCIALNAT",
                             "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM"};
    const auto conteudo = [&] {
        QList<QList<QVariantList>> tabelas;
        for (const QString& t : regras)
            tabelas << teste::Linhas(m_par->contingencia(),
                                     QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(t));
        return tabelas;
    };
    abrirComODemo();
    entrar(kUsuario, kSenhaUsuario);
    // Both clean-ups are on by default for the contingency company, which has rows in them.
    QVERIFY(controle<QAbstractButton>("chkbxConfigForcaCondicaoPagamento")->isChecked());
    QVERIFY(controle<QAbstractButton>("chkbxConfigForcaRegraComercial")->isChecked());
    QVERIFY(teste::Contar(m_par->contingencia(), "TBESTLIGCONDICAO", "EMPRESA = '001'") > 0);
    teste::Executar(m_par->origem(), "DROP TABLE TBESTENTRADA");
    const auto antes = conteudo();
    m_caixa->limpar();

    QTest::keyClick(m_janela.get(), Qt::Key_F9);

    QCOMPARE(m_caixa->erros,
             QStringList{"A tabela DBA.TBESTENTRADA do plano não existe no banco de origem "
                         "\"ORIGEM\"; nada foi alterado"});
    QVERIFY(m_caixa->textos.isEmpty());
    QCOMPARE(conteudo(), antes);
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    QCOMPARE(m_janela->size(), QSize(600, 400));
    QVERIFY(!m_janela->tmrTimer()->isActive());
    QCOMPARE(G().TotalRegistros, 0);
}

void TstFluxoJanela::falhasDoBanco_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("quebra"); // statement run on the origin after the login
    QTest::addColumn<QStringList>("cliques");
    QTest::addColumn<QString>("telaFinal");
    QTest::addColumn<QString>("mensagem"); // start of the one outcome box, or empty
    QTest::addColumn<bool>("erro");        // one error box
    const QString semParametros =
        QStringLiteral("ALTER TABLE TBZUKPARAMETROS RENAME TO TBZUKPARAMETROS_FORA");
    // The save tells its own failure and still returns to the replication screen.
    QTest::newRow("parameters saved without their table")
        << kUsuario << kSenhaUsuario << semParametros
        << QStringList{"btnParametros", "btnParametrosGravar"} << "layTelaReplicador"
        << "Erro ao salvar os parâmetros: " << false;
    // The reload does not catch: the error box, and the screen stays.
    QTest::newRow("parameters reloaded without their table")
        << kUsuario << kSenhaUsuario << semParametros
        << QStringList{"btnParametros", "btnParametrosCancelar"} << "layTelaParametros"
        << "" << true;
    QTest::newRow("configuration reloaded without its table")
        << kGerente << kSenhaGerente << "ALTER TABLE TBZUKCONFIG RENAME TO TBZUKCONFIG_FORA"
        << QStringList{"btnConfiguracoes", "btnConfigCancelar"} << "layTelaConfiguracao"
        << "" << true;
    // A run that fails part way: no success box, the run's clean-up, then the error box.
    QTest::newRow("replication without an origin table")
        << kUsuario << kSenhaUsuario << "ALTER TABLE TBESTENTRADA RENAME TO TBESTENTRADA_FORA"
        << QStringList{"btnReplicar"} << "layTelaReplicador"
        << "" << true;
}

void TstFluxoJanela::falhasDoBanco() {
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QString, quebra);
    QFETCH(QStringList, cliques);
    QFETCH(QString, telaFinal);
    QFETCH(QString, mensagem);
    QFETCH(bool, erro);
    abrirComODemo();
    entrar(usuario, senha);
    teste::Executar(m_par->origem(), quebra);
    m_caixa->limpar();
    for (const QString& c : cliques)
        m_janela->findChild<QAbstractButton*>(c)->click();
    QCOMPARE(m_janela->telaVisivel()->objectName(), telaFinal);
    QCOMPARE(m_caixa->erros.size(), erro ? 1 : 0);
    if (erro)
        QVERIFY(!m_caixa->erros.first().isEmpty());
    QVERIFY(!m_caixa->textos.contains(kMensagemSucesso));
    if (mensagem.isEmpty())
        QVERIFY(m_caixa->textos.isEmpty());
    else
        QVERIFY2(m_caixa->textos.size() == 1 && m_caixa->textos.first().startsWith(mensagem),
                 qPrintable(m_caixa->textos.join('\n')));
    QVERIFY(!m_janela->tmrTimer()->isActive());
    QCOMPARE(G().TotalRegistros, 0);
}

QTEST_MAIN(TstFluxoJanela)
#include "tst_FluxoJanela.moc"
