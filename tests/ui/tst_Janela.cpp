// The window without databases: first start, the connection screen, the screen switch and its
// geometry, the controls as laid out, the group menu, the support box, the close buttons and
// F9.
#include "apoio/EstadoProcesso.h"
#include "ApoioJanela.h"
#include "core/uGlobals.h"
#include "ui/ChaveLigaDesliga.h"
#include "ui/RotuloAbreviado.h"
#include "ui/uFrmPrincipal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace zuk;
using namespace zuk::teste;

namespace {

// Names of the six screen widgets. umaTelaDeCadaVez walks them, and the F9 and minimum-size tests
// turn each into a data row, so a new screen has to be added here to be covered.
const QStringList kNomesTelas{"layTelaConexao",    "layTelaLogin",        "layTelaReplicador",
                              "layTelaParametros", "layTelaConfiguracao", "layTelaStatus"};

// What an area of a picture shows: its most frequent colour (the background) and how many of
// its pixels stand out from it clearly (the text).
struct Tinta {
    // The colour with the most pixels in the area. It stays 0 when the area is empty.
    QRgb fundo = 0;
    // How many pixels of the area differ from the background by at least 96 grey levels.
    int pixels = 0;
};

// Counts every colour of the area in a first pass, picks the most frequent one as the background,
// then adds up the pixels of all colours far enough in grey from it. Colours tied for the top
// count are settled by hash order, which has no fixed rule. For example, on a background of grey
// 240, a pixel of grey 100 (difference 140) counts as ink, while one of grey 200 (difference 40)
// does not.
Tinta TintaNaArea(const QImage& imagem, const QRect& area) {
    QHash<QRgb, int> cores;
    // QRect's bottom() and right() are inclusive, hence <=. An area with left 0 and width 10 runs
    // x from 0 to 9. The caller clips the area to the picture first.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++cores[imagem.pixel(x, y)];
    Tinta t;
    // Starting at 0 makes any colour with at least one pixel win the first comparison.
    int maximo = 0;
    for (auto it = cores.cbegin(); it != cores.cend(); ++it)
        if (it.value() > maximo) {
            maximo = it.value();
            t.fundo = it.key();
        }
    // The background itself is at distance 0 from itself, so it never adds to the count.
    for (auto it = cores.cbegin(); it != cores.cend(); ++it)
        if (std::abs(qGray(it.key()) - qGray(t.fundo)) >= 96)
            t.pixels += it.value();
    return t;
}

// How many pixels two pictures of the same size show clearly differently.
int PixelsDiferentes(const QImage& a, const QImage& b) {
    // The loops run over a's size only, so b must be at least as large. The callers copy the same
    // button rectangle from two grabs of one window.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 64)
                ++n;
    return n;
}

// Places the top-left corner at half the room left over on the primary screen, truncated toward
// zero. The screen's own offset is not added. On 1920x1080 with 364x323: x = trunc(1556/2.0) =
// 778, y = trunc(757/2.0) = trunc(378.5) = 378. A size larger than the screen gives a negative
// corner, e.g. -2.5 becomes -2.
QRect Centrada(const QSize& tamanho) {
    const QRect d = QGuiApplication::primaryScreen()->geometry();
    return {static_cast<int>(std::trunc((d.width() - tamanho.width()) / 2.0)),
            static_cast<int>(std::trunc((d.height() - tamanho.height()) / 2.0)), tamanho.width(),
            tamanho.height()};
}

} // namespace

// QtTest runs each private slot as a test between init and cleanup, so each test gets a new window
// and recording box. Each *_data slot supplies the rows its test fetches with QFETCH.
class TstJanela : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void primeiraPartidaAbreAConexao();
    void conectarComNomesErradosGuardaOsValores();
    void mostrarTelaAjustaAJanela_data();
    void mostrarTelaAjustaAJanela();
    void umaTelaDeCadaVez();
    void controlesComoDesenhados_data();
    void controlesComoDesenhados();
    void fontes_data();
    void fontes();
    void estadosIniciais();
    void menuDeGrupos();
    void menuComoPintado();
    void menuAlinhadoAEsquerda();
    void suporteNaoPassaDoLogin_data();
    void suporteNaoPassaDoLogin();
    void botoesDeFecharEncerram_data();
    void botoesDeFecharEncerram();
    void focoVisivelNosBotoes_data();
    void focoVisivelNosBotoes();
    void tabNaoPassaPeloFechar_data();
    void tabNaoPassaPeloFechar();
    void teclasNosControles_data();
    void teclasNosControles();
    void f9SoNaTelaDeReplicacao_data();
    void f9SoNaTelaDeReplicacao();
    void relogioVoltaABarra();
    void listaDoFiltroLegivel();
    void chaveLigaEDesliga();
    void legendaLigaAChave_data();
    void legendaLigaAChave();
    void tamanhoMinimoPorTela_data();
    void tamanhoMinimoPorTela();
    void menuDeContextoEmPortugues();
    void rotuloAbreviaNaPalavra_data();
    void rotuloAbreviaNaPalavra();

private:
    // Looks up a child of the window by object name through Controle and returns it as T.
    template <class T> T* controle(const char* nome) { return Controle<T>(m_janela.get(), nome); }
    // Tests that look at the screen, move the focus or switch screens call this first.
    // estadosIniciais, relogioVoltaABarra and rotuloAbreviaNaPalavra work on the window without
    // showing it.
    void abrir() {
        m_janela->show();
        QCoreApplication::processEvents(); // the queued show handler connects
    }

    // The box the window reports to, passed to it by reference. textos and erros hold what it was
    // asked to show, and limpar empties them before the step under test. It must outlive the
    // window, so cleanup destroys the window first.
    std::unique_ptr<CaixaGravadora> m_caixa;
    std::unique_ptr<TfrmTelaPrincipal> m_janela;
    // Counts calls of the closing callback set in init, so a close request shows up as a number
    // instead of ending anything.
    int m_encerramentos = 0;
};

// State and stored settings are wiped before the window is built, so every test starts as a first
// start with no remembered connection.
void TstJanela::init() {
    teste::ReiniciarEstado();
    ApagarConfiguracoes();
    m_caixa = std::make_unique<CaixaGravadora>();
    m_janela = std::make_unique<TfrmTelaPrincipal>(*m_caixa);
    m_encerramentos = 0;
    // The counter is reset before the callback is installed, so counts from an earlier test never
    // leak in.
    m_janela->definirEncerramento([this] { ++m_encerramentos; });
}

// The window goes before the box it holds by reference, and the shared state is wiped last for the
// next test.
void TstJanela::cleanup() {
    m_janela.reset();
    m_caixa.reset();
    teste::ReiniciarEstado();
}

// With the settings deleted in init, showing the window must land on the connection screen, framed
// and centred, with all four fields empty.
void TstJanela::primeiraPartidaAbreAConexao() {
    abrir();
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConexao());
    // Centrada({364, 323}) is the expected centred rectangle for the connection screen's size.
    QCOMPARE(m_janela->geometry(), Centrada({364, 323}));
    QVERIFY(!m_janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (const char* e : {"edtConexaoOficialNome", "edtConexaoOficialIP",
                          "edtConexaoContigenciaNome", "edtConexaoContigenciaIP"})
        QVERIFY2(controle<QLineEdit>(e)->text().isEmpty(), e);
    // A failed opening at start says nothing.
    QVERIFY(m_caixa->textos.isEmpty());
    // The start's own failed attempt to open the stored databases must not produce an error box
    // either.
    QVERIFY(m_caixa->erros.isEmpty());
}

// Wrong names typed into the connection screen stay in the fields and in the stored settings after
// the connection fails.
void TstJanela::conectarComNomesErradosGuardaOsValores() {
    abrir();
    QTest::keyClicks(controle<QLineEdit>("edtConexaoOficialNome"), "nao_existe");
    QTest::keyClicks(controle<QLineEdit>("edtConexaoOficialIP"), "servidor.local");
    QTest::keyClicks(controle<QLineEdit>("edtConexaoContigenciaNome"), "outro");
    QTest::keyClicks(controle<QLineEdit>("edtConexaoContigenciaIP"), "10.0.0.7");
    // Typed in small letters, shown in capitals.
    QCOMPARE(controle<QLineEdit>("edtConexaoOficialNome")->text(), QStringLiteral("NAO_EXISTE"));
    QCOMPARE(controle<QLineEdit>("edtConexaoOficialIP")->text(), QStringLiteral("SERVIDOR.LOCAL"));

    // No such databases exist, so the click must end in the single "could not connect" box and
    // leave the connection screen shown.
    controle<QAbstractButton>("btnConectar")->click();
    QCOMPARE(m_caixa->textos, QStringList{QStringLiteral("Não foi possível conectar")});
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaConexao());
    QCOMPARE(controle<QLineEdit>("edtConexaoContigenciaNome")->text(), QStringLiteral("OUTRO"));
    // Stored before the try, in capitals, so the next start tries them again.
    QCOMPARE(LerRegistro(kChaveRegistro, "an"), QStringLiteral("NAO_EXISTE"));
    QCOMPARE(LerRegistro(kChaveRegistro, "ah"), QStringLiteral("SERVIDOR.LOCAL"));
    QCOMPARE(LerRegistro(kChaveRegistro, "bn"), QStringLiteral("OUTRO"));
    QCOMPARE(LerRegistro(kChaveRegistro, "bh"), QStringLiteral("10.0.0.7"));
}

// Five screens are expected centred at their own size with a frame. The progress screen sits
// frameless near the screen's top-right corner instead.
void TstJanela::mostrarTelaAjustaAJanela_data() {
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QRect>("geometria");
    QTest::addColumn<bool>("semMoldura");
    const int largura = QGuiApplication::primaryScreen()->geometry().width();
    QTest::newRow("connection") << "layTelaConexao" << Centrada({364, 323}) << false;
    QTest::newRow("login") << "layTelaLogin" << Centrada({600, 400}) << false;
    QTest::newRow("replication") << "layTelaReplicador" << Centrada({600, 400}) << false;
    QTest::newRow("parameters") << "layTelaParametros" << Centrada({600, 400}) << false;
    QTest::newRow("configuration") << "layTelaConfiguracao" << Centrada({600, 400}) << false;
    // With a screen width of 1920, x is 1680, so the 215-wide window ends at 1895, 25 pixels short
    // of the right edge.
    QTest::newRow("progress") << "layTelaStatus" << QRect(largura - 240, 35, 215, 310) << true;
}

// Each row first switches to the frameless progress screen, then to the screen under test. The
// frame flag and geometry must therefore be set on every switch, not only on the first one. For
// the progress row the same screen is shown twice.
void TstJanela::mostrarTelaAjustaAJanela() {
    QFETCH(QString, tela);
    QFETCH(QRect, geometria);
    QFETCH(bool, semMoldura);
    abrir();
    // From the small progress window back and forth: the border follows the screen.
    m_janela->MostrarTela(m_janela->layTelaStatus());
    m_janela->MostrarTela(m_janela->findChild<QWidget*>(tela));
    QCOMPARE(m_janela->geometry(), geometria);
    QCOMPARE(m_janela->windowFlags().testFlag(Qt::FramelessWindowHint), semMoldura);
    QVERIFY(m_janela->isVisible());
    QCOMPARE(m_janela->telaVisivel()->objectName(), tela);
    // The screen widget fills the whole window, so its size equals the expected geometry's size.
    QCOMPARE(m_janela->telaVisivel()->size(), geometria.size());
}

// After each switch, exactly the screen just shown is visible and the other five are hidden.
void TstJanela::umaTelaDeCadaVez() {
    abrir();
    for (const QString& nome : kNomesTelas) {
        m_janela->MostrarTela(m_janela->findChild<QWidget*>(nome));
        for (const QString& outra : kNomesTelas)
            QCOMPARE(m_janela->findChild<QWidget*>(outra)->isVisible(), outra == nome);
    }
}

// The marcado column holds 0 or 1 for check controls and -1 where checking does not apply.
void TstJanela::controlesComoDesenhados_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("marcado"); // -1: not a check control

    // Captions of the buttons.
    const QList<std::pair<const char*, const char*>> botoes{
        {"btnConectar", "Conectar"},
        {"btnFechar", "Fechar"},
        {"btnAcessar", "Acessar"},
        {"btnReplicar", "Replicar"},
        {"btnConfiguracoes", "Configurações"},
        {"btnParametros", "Paramêtros"},
        {"btnConfigGravar", "Gravar"},
        {"btnConfigCancelar", "Cancelar"},
        {"btnParametrosGravar", "Gravar"},
        {"btnParametrosCancelar", "Cancelar"},
        {"btnMenuCadastrosGerais", "CADASTROS GERAIS"},
        {"btnMenuClientes", "CLIENTES"},
        {"btnMenuProdutos", "PRODUTOS"},
        {"btnMenuPrecos", "PREÇOS"},
        {"btnMenuForProd", "FOR / PROD"},
        {"btnMenuEntradas", "ENTRADAS"}};
    // Buttons only have their caption compared, so the -1 in their rows is never read.
    for (const auto& [nome, texto] : botoes)
        QTest::newRow(nome) << nome << texto << -1;

    // The configuration boxes with their initial states.
    const QList<std::tuple<const char*, const char*, int>> caixas{
        {"chkbxConfigCentroCusto", "Centro de Custo", 0},
        {"chkbxConfigCusto", "Custo", 0},
        {"chkbxConfigAlmox", "Almox", 0},
        {"chkbxConfigForcaCondicaoPagamento", "Força Cond. Pag.", 1},
        {"chkbxConfigForcaRegraComercial", "Força Reg. Comercial", 1},
        {"chkbxConfigAcessos", "Acessos", 0},
        {"chkbxConfigUsuarios", "Usuários", 0},
        {"chkbxDesabilitaTriggers", "Desabilita Triggers", 1},
        {"chkbxConfigVersaoAntiga", "Versão Antiga", 0},
        {"chkbxConfigRegraICMS", "Regra ICMS", 0},
        {"chkbxConfigInfoContabil", "Info Contábil", 0}};
    // Each configuration box's expected checked state is compared against 1, so 0 means unchecked.
    for (const auto& [nome, texto, marcado] : caixas)
        QTest::newRow(nome) << nome << texto << marcado;

    // The group switches: their caption label stands beside them; only ENTRADAS starts on.
    const QList<std::tuple<const char*, const char*, int>> chaves{
        {"chkbxParametrosCadastrosGeraisReplicar", "REPLICAR", 0},
        {"chkbxParametrosCadastrosGeraisAtualizar", "ATUALIZAR", 0},
        {"chkbxParametrosCadastrosGeraisNBMNCMReplicar", "NCM REPLICAR", 0},
        {"chkbxParametrosCadastrosGeraisNBMNCMAtualizar", "NCM ATUALIZAR", 0},
        {"chkbxParametrosCentroCusto", "CENTRO DE CUSTO", 0},
        {"chkbxParametrosInfoContabil", "INFO CONTÁBIL", 0},
        {"chkbxParametrosClientesReplicar", "REPLICAR", 0},
        {"chkbxParametrosClientesAtualizar", "ATUALIZAR", 0},
        {"chkbxParametrosClientesRegra", "REGRA", 0},
        {"chkbxParametrosProdutosReplicar", "REPLICAR", 0},
        {"chkbxParametrosProdutosAtualizar", "ATUALIZAR", 0},
        {"chkbxParametrosProdutosCusto", "CUSTO", 0},
        {"chkbxParametrosProdutosAlmox", "ALMOX", 0},
        {"chkbxParametrosPrecoReplicar", "REPLICAR", 0},
        {"chkbxParametrosPrecoAtualizar", "ATUALIZAR", 0},
        {"chkbxParametrosForProdReplicar", "REPLICAR", 0},
        {"chkbxParametrosForProdAtualizar", "ATUALIZAR", 0},
        {"chkbxParametrosEntrada", "REPLICAR", 1}};
    // The text in these rows is the caption of the label beside each switch, not text of the
    // switch itself.
    for (const auto& [nome, texto, marcado] : chaves)
        QTest::newRow(nome) << nome << texto << marcado;

    // Labels and edits with their initial texts.
    const QList<std::pair<const char*, const char*>> textos{{"lblDataHora", "Tabela"},
                                                            {"lblTempoDecorrido", "Decorrido"},
                                                            {"lblTempoRestante", "Restante"},
                                                            {"lblRepTabela", "Tabela"},
                                                            {"lblRepAtual", "ID"},
                                                            {"lblRepProcesso", "Tabela"},
                                                            {"lblRepGeral", "Geral"},
                                                            {"lblRegistrosPorSegundo", "Reg/Seg"},
                                                            {"edtData", "2024-01-01"},
                                                            {"edtConfigEmpresaOrigem", "001"},
                                                            {"edtConfigEmpresaContigencia", "001"},
                                                            {"edtLoginUsuario", ""},
                                                            {"edtLoginSenha", ""}};
    // Texts are compared exactly. The two login fields must start empty.
    for (const auto& [nome, texto] : textos)
        QTest::newRow(nome) << nome << texto << -1;
}

// The kinds are tried from most to least specific. A QCheckBox is also a QAbstractButton, so
// moving the generic button branch above it would skip the checked-state and size checks.
void TstJanela::controlesComoDesenhados() {
    QFETCH(QString, nome);
    QFETCH(QString, texto);
    QFETCH(int, marcado);
    QObject* c = m_janela->findChild<QObject*>(nome);
    QVERIFY2(c, qPrintable(nome));
    if (auto* chave = qobject_cast<ChaveLigaDesliga*>(c)) {
        // A real switch, with its caption label in the same row.
        QVERIFY(chave->isCheckable());
        // The caption's name is "lbl" plus the switch's name with its first letter raised. For
        // example, "chkbxParametrosEntrada" becomes "lblChkbxParametrosEntrada".
        auto* legenda = m_janela->findChild<QLabel*>(QStringLiteral("lbl") + nome.at(0).toUpper() +
                                                     nome.mid(1));
        QVERIFY(legenda);
        QCOMPARE(legenda->text(), texto);
        QCOMPARE(legenda->parentWidget(), chave->parentWidget());
        QCOMPARE(chave->isChecked(), marcado == 1);
        // Every switch is 78 pixels wide, whatever its group.
        QCOMPARE(chave->width(), 78);
    } else if (auto* caixa = qobject_cast<QCheckBox*>(c)) {
        QCOMPARE(caixa->text(), texto);
        QCOMPARE(caixa->isChecked(), marcado == 1);
        // Configuration boxes share one fixed size of 175x20.
        QCOMPARE(caixa->size(), QSize(175, 20));
    } else if (auto* botao = qobject_cast<QAbstractButton*>(c)) {
        QCOMPARE(botao->text(), texto);
    } else if (auto* rotulo = qobject_cast<QLabel*>(c)) {
        QCOMPARE(rotulo->text(), texto);
    } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        QCOMPARE(edit->text(), texto);
    } else {
        // A name that resolves to some other widget class fails here instead of passing unchecked.
        QFAIL("unexpected control kind");
    }
}

// Each row gives a control, its expected size in pixels and whether it is bold.
void TstJanela::fontes_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("negrito");
    QTest::newRow("product name") << "lblLoginProduto" << 30 << true;
    QTest::newRow("version") << "lblVersao" << 11 << false;
    QTest::newRow("login title") << "lblLoginTitulo" << 15 << true;
    QTest::newRow("configuration title") << "lblConfigTitulo" << 15 << true;
    QTest::newRow("table name") << "lblRepTabela" << 9 << true;
    QTest::newRow("clock") << "lblDataHora" << 11 << true;
    QTest::newRow("speed") << "lblRegistrosPorSegundo" << 11 << true;
    QTest::newRow("menu button") << "btnMenuPrecos" << 14 << false;
    QTest::newRow("switch caption") << "lblChkbxParametrosPrecoReplicar" << 16 << false;
    QTest::newRow("menu heading") << "lblMenuGrupos" << 11 << false;
}

// QFont::pixelSize() returns -1 when a font's size was set in points. So the comparison also
// requires the sizes to be set in pixels, in the Verdana family.
void TstJanela::fontes() {
    QFETCH(QString, nome);
    QFETCH(int, pixels);
    QFETCH(bool, negrito);
    auto* w = m_janela->findChild<QWidget*>(nome);
    QVERIFY(w);
    QCOMPARE(w->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->font().bold(), negrito);
}

// Checked on the window as built, without showing it.
void TstJanela::estadosIniciais() {
    QCOMPARE(controle<QLabel>("lblVersao")->text(), QStringLiteral("Versão ") + VersaoArquivo());
    QVERIFY(VersaoArquivo().count(QLatin1Char('.')) == 3);
    // Entry 9 of the date filter is "Geral". listaDoFiltroLegivel relies on that when it steps up
    // to entry 8.
    QCOMPARE(controle<QComboBox>("ComboBox1")->currentIndex(), 9);
    QCOMPARE(controle<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Geral"));
    QVERIFY(controle<QLineEdit>("edtData")->isHidden());
    QCOMPARE(controle<QLineEdit>("edtLoginSenha")->echoMode(), QLineEdit::Password);
    // The progress clock is built with a one-second interval but not started.
    QVERIFY(!m_janela->tmrTimer()->isActive());
    QCOMPARE(m_janela->tmrTimer()->interval(), 1000);
}

// The group menu on the parameters screen shows one panel at a time, and the menu buttons act as
// exclusive pressed buttons.
void TstJanela::menuDeGrupos() {
    abrir();
    m_janela->MostrarTela(m_janela->layTelaParametros());
    const QStringList paineis{"pnlMenuCadastrosGerais", "pnlMenuClientes", "pnlMenuProdutos",
                              "pnlMenuPrecos",          "pnlMenuForProd",  "pnlMenuEntradas"};
    const QStringList botoes{"btnMenuCadastrosGerais", "btnMenuClientes", "btnMenuProdutos",
                             "btnMenuPrecos",          "btnMenuForProd",  "btnMenuEntradas"};
    // Before any click only the menu column shows.
    for (const QString& p : paineis)
        QVERIFY(!m_janela->findChild<QWidget*>(p)->isVisible());
    QVERIFY(controle<QLabel>("lblMenuGrupos")->isVisible());
    QCOMPARE(controle<QLabel>("lblMenuGrupos")->text(), QStringLiteral("Clique na Opção Desejada"));

    // A switch on the products panel is turned on so the test can see later that it survives the
    // panel being hidden.
    controle<QAbstractButton>("btnMenuProdutos")->click();
    controle<QAbstractButton>("chkbxParametrosProdutosAtualizar")->click();
    QVERIFY(controle<QAbstractButton>("chkbxParametrosProdutosAtualizar")->isChecked());
    controle<QAbstractButton>("btnMenuPrecos")->click();
    // paineis[i] and botoes[i] are read as a pair, so the two lists must stay in the same order.
    for (int i = 0; i < paineis.size(); ++i) {
        const bool precos = paineis[i] == QLatin1String("pnlMenuPrecos");
        QCOMPARE(m_janela->findChild<QWidget*>(paineis[i])->isVisible(), precos);
        QCOMPARE(m_janela->findChild<QAbstractButton*>(botoes[i])->isChecked(), precos);
    }
    // The panel shown fills the room right of the menu column.
    auto* precos = controle<QWidget>("pnlMenuPrecos");
    auto* menu = controle<QWidget>("recMenuGrupos");
    // The shown panel starts at or right of the menu column's right edge.
    QVERIFY(precos->geometry().left() >= menu->geometry().right());
    // The panel's width leaves at most 20 pixels of the room beside the menu unused. For example,
    // a parent 500 wide with a menu 120 wide requires at least 360.
    QVERIFY(precos->width() >= precos->parentWidget()->width() - menu->width() - 20);
    // Hidden panels keep their switches.
    QVERIFY(controle<QAbstractButton>("chkbxParametrosProdutosAtualizar")->isChecked());
    // Clicking the pressed button again keeps it pressed.
    controle<QAbstractButton>("btnMenuPrecos")->click();
    QVERIFY(controle<QAbstractButton>("btnMenuPrecos")->isChecked());
    QVERIFY(precos->isVisible());
}

// What the group menu shows on screen after each click, as the window last painted it: only
// the button of the panel shown is drawn pressed (orange); every button that left the
// stays-pressed mode is drawn as it now is.
void TstJanela::menuComoPintado() {
    // This grabs the real window from the screen instead of rendering the widgets, so it sees what
    // was actually painted after each click.
    abrir();
    m_janela->MostrarTela(m_janela->layTelaParametros());
    // The pressed colour is compared exactly, so a change of the menu's orange must be made here
    // as well.
    const QColor laranja(0xF0, 0x8A, 0x24);
    const QList<QAbstractButton*> botoes{controle<QAbstractButton>("btnMenuCadastrosGerais"),
                                         controle<QAbstractButton>("btnMenuClientes"),
                                         controle<QAbstractButton>("btnMenuProdutos"),
                                         controle<QAbstractButton>("btnMenuPrecos"),
                                         controle<QAbstractButton>("btnMenuForProd"),
                                         controle<QAbstractButton>("btnMenuEntradas")};
    for (QAbstractButton* clicado : botoes) {
        QTest::mouseClick(clicado, Qt::LeftButton);
        QCoreApplication::processEvents(); // the window paints what it was asked to
        const QImage tela = m_janela->screen()
                                ->grabWindow(m_janela->winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        for (QAbstractButton* b : botoes) {
            // A point of the button's face, clear of its border and caption.
            const QPoint p = b->mapTo(m_janela.get(), QPoint(6, b->height() / 2));
            // A button counts as drawn pressed only when the sampled pixel is exactly that orange.
            const bool pintadoApertado = QColor(tela.pixel(p)) == laranja;
            QVERIFY2(pintadoApertado == (b == clicado),
                     qPrintable(QStringLiteral("after %1: %2 painted %3")
                                    .arg(clicado->objectName(), b->objectName(),
                                         pintadoApertado ? "pressed" : "not pressed")));
        }
    }
}

// The menu column stands at the left of the group area from the start: the first click does
// not move it.
void TstJanela::menuAlinhadoAEsquerda() {
    // The menu column's position is measured against pnlCadastrosGerais before and after the first
    // click.
    abrir();
    m_janela->MostrarTela(m_janela->layTelaParametros());
    auto* menu = controle<QWidget>("recMenuGrupos");
    auto* area = controle<QWidget>("pnlCadastrosGerais");
    const QPoint antes = menu->mapTo(area, QPoint(0, 0));
    // An x of 0 means the column is flush with the group area's left edge before any click.
    QCOMPARE(antes.x(), 0);
    controle<QAbstractButton>("btnMenuCadastrosGerais")->click();
    QCoreApplication::processEvents();
    QCOMPARE(menu->mapTo(area, QPoint(0, 0)), antes);
}

// Each of the three support buttons is one row.
void TstJanela::suporteNaoPassaDoLogin_data() {
    QTest::addColumn<QString>("botao");
    QTest::newRow("e-mail") << "btnSuporteEmail";
    QTest::newRow("phone") << "btnSuporteTelefone";
    QTest::newRow("site") << "btnSuporteSite";
}

// Whichever support button is clicked, exactly one box must appear, carrying all three contacts,
// and the login screen must stay.
void TstJanela::suporteNaoPassaDoLogin() {
    QFETCH(QString, botao);
    abrir();
    m_janela->MostrarTela(m_janela->layTelaLogin());
    m_janela->findChild<QAbstractButton*>(botao)->click();
    QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
    QCOMPARE(m_caixa->textos.size(), 1);
    for (const char* contato : {"suporte@zuk.example", "+55 11 5555-0100", "www.zuk.example"})
        QVERIFY(m_caixa->textos.first().contains(QLatin1String(contato)));
}

// Each row pairs a screen with the close button it shows. The plain btnFechar belongs to the
// connection screen.
void TstJanela::botoesDeFecharEncerram_data() {
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("botao");
    QTest::newRow("Fechar") << "layTelaConexao"
                            << "btnFechar";
    QTest::newRow("login") << "layTelaLogin"
                           << "btnLoginFechar";
    QTest::newRow("replication") << "layTelaReplicador"
                                 << "btnReplicadorFechar";
    QTest::newRow("parameters") << "layTelaParametros"
                                << "btnParametrosFechar";
    QTest::newRow("configuration") << "layTelaConfiguracao"
                                   << "btnConfigFechar";
}

// One click on a visible close button must make exactly one close request through the callback.
void TstJanela::botoesDeFecharEncerram() {
    QFETCH(QString, tela);
    QFETCH(QString, botao);
    abrir();
    m_janela->MostrarTela(m_janela->findChild<QWidget*>(tela));
    auto* b = m_janela->findChild<QAbstractButton*>(botao);
    QVERIFY(b && b->isVisible());
    QCOMPARE(m_encerramentos, 0);
    b->click();
    QCOMPARE(m_encerramentos, 1);
}

// Each row pairs a screen with a focusable button on it, ending with a support link and a
// group-menu button.
void TstJanela::focoVisivelNosBotoes_data() {
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("botao");
    QTest::newRow("Conectar") << "layTelaConexao"
                              << "btnConectar";
    QTest::newRow("Acessar") << "layTelaLogin"
                             << "btnAcessar";
    QTest::newRow("support link") << "layTelaLogin"
                                  << "btnSuporteEmail";
    QTest::newRow("Replicar") << "layTelaReplicador"
                              << "btnReplicar";
    QTest::newRow("menu button") << "layTelaParametros"
                                 << "btnMenuClientes";
    QTest::newRow("Gravar") << "layTelaConfiguracao"
                            << "btnConfigGravar";
}

// A button reached with Tab looks clearly different on screen from the same button without
// the focus.
void TstJanela::focoVisivelNosBotoes() {
    QFETCH(QString, tela);
    QFETCH(QString, botao);
    abrir();
    m_janela->MostrarTela(m_janela->findChild<QWidget*>(tela));
    auto* b = m_janela->findChild<QAbstractButton*>(botao);
    // Processing events first lets the window repaint before the grab. The button's rectangle is
    // then cut out of the whole window's picture.
    const auto naTela = [&] {
        QCoreApplication::processEvents();
        const QRect area(b->mapTo(m_janela.get(), QPoint(0, 0)), b->size());
        return m_janela->screen()->grabWindow(m_janela->winId()).toImage().copy(area);
    };
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    const QImage semFoco = naTela();
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->hasFocus());
    const QImage comFoco = naTela();
    const int diferentes = PixelsDiferentes(semFoco, comFoco);
    // At least 100 pixels must change by 64 grey levels or more. For example, a one-pixel frame
    // around a 100x30 button would cover 2*(100+30)-4 = 256 pixels.
    QVERIFY2(diferentes >= 100, qPrintable(QString::number(diferentes)));
}

// Each row lists controls the Tab cycle must reach. The first one is where the focus starts.
void TstJanela::tabNaoPassaPeloFechar_data() {
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QStringList>("alcancados"); // among the controls Tab reaches
    QTest::newRow("connection") << "layTelaConexao"
                                << QStringList{"edtConexaoOficialNome", "edtConexaoContigenciaIP",
                                               "btnConectar", "btnFechar"};
    QTest::newRow("login") << "layTelaLogin"
                           << QStringList{"edtLoginUsuario", "edtLoginSenha", "btnAcessar",
                                          "btnSuporteEmail"};
    QTest::newRow("replication") << "layTelaReplicador"
                                 << QStringList{"ComboBox1", "btnReplicar", "btnConfiguracoes",
                                                "btnParametros"};
    QTest::newRow("parameters") << "layTelaParametros"
                                << QStringList{"btnMenuCadastrosGerais", "btnMenuEntradas",
                                               "btnParametrosGravar", "btnParametrosCancelar"};
    QTest::newRow("configuration")
        << "layTelaConfiguracao"
        << QStringList{"chkbxConfigCentroCusto", "btnConfigGravar", "btnConfigCancelar"};
}

// Tab goes round the controls of the screen shown, never onto a close button (which has no
// look of its own to show the focus, and which Space would press).
void TstJanela::tabNaoPassaPeloFechar() {
    // vistos records the widget holding the focus before each of 40 Tab presses.
    QFETCH(QString, tela);
    QFETCH(QStringList, alcancados);
    abrir();
    m_janela->MostrarTela(m_janela->findChild<QWidget*>(tela));
    m_janela->findChild<QWidget*>(alcancados.first())->setFocus(Qt::TabFocusReason);
    QStringList vistos;
    for (int i = 0; i < 40; ++i) {
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        vistos << foco->objectName();
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    // A name ending in "Fechar" fails, except the connection screen's btnFechar.
    for (const QString& nome : vistos)
        QVERIFY2(!nome.endsWith(QLatin1String("Fechar")) || nome == QLatin1String("btnFechar"),
                 qPrintable(nome));
    for (const QString& nome : alcancados)
        QVERIFY2(vistos.contains(nome), qPrintable(nome));
    // Tab alone must not trigger any close request, even on the connection screen, where btnFechar
    // is reached.
    QCOMPARE(m_encerramentos, 0);
}

// Each row gives the screen, the focused control, the key, the expected box text or an empty one,
// the expected close count and a widget that must be visible afterwards.
void TstJanela::teclasNosControles_data() {
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("mensagem");  // the one box shown, or none
    QTest::addColumn<int>("encerramentos"); // close requests
    QTest::addColumn<QString>("depois");    // the control then visible
    // Without databases, any connect attempt ends in this box. Every Enter or Space that connects
    // is therefore recognised by it.
    const QString semConexao = QStringLiteral("Não foi possível conectar");
    const QString suporte = QStringLiteral("Suporte ZUK");
    QTest::newRow("Enter in the first connection field")
        << "layTelaConexao"
        << "edtConexaoOficialNome" << int(Qt::Key_Return) << semConexao << 0 << "layTelaConexao";
    QTest::newRow("keypad Enter in the last connection field")
        << "layTelaConexao"
        << "edtConexaoContigenciaIP" << int(Qt::Key_Enter) << semConexao << 0 << "layTelaConexao";
    QTest::newRow("Enter on Conectar")
        << "layTelaConexao"
        << "btnConectar" << int(Qt::Key_Return) << semConexao << 0 << "layTelaConexao";
    QTest::newRow("Space on Conectar")
        << "layTelaConexao"
        << "btnConectar" << int(Qt::Key_Space) << semConexao << 0 << "layTelaConexao";
    // Enter on Fechar shows no box and makes one close request. The window is not destroyed, so
    // the connection screen still counts as visible.
    QTest::newRow("Enter on Fechar")
        << "layTelaConexao"
        << "btnFechar" << int(Qt::Key_Return) << "" << 1 << "layTelaConexao";
    QTest::newRow("Enter on a support link")
        << "layTelaLogin"
        << "btnSuporteSite" << int(Qt::Key_Return) << suporte << 0 << "layTelaLogin";
    // Enter on Paramêtros switches to the parameters screen without any box.
    QTest::newRow("Enter on Paramêtros")
        << "layTelaReplicador"
        << "btnParametros" << int(Qt::Key_Return) << "" << 0 << "layTelaParametros";
    // For group buttons, depois names the panel that must now be visible.
    QTest::newRow("Enter on a group button")
        << "layTelaParametros"
        << "btnMenuClientes" << int(Qt::Key_Return) << "" << 0 << "pnlMenuClientes";
    QTest::newRow("Space on a group button")
        << "layTelaParametros"
        << "btnMenuPrecos" << int(Qt::Key_Space) << "" << 0 << "pnlMenuPrecos";
}

// Enter and Space on the control that has the focus do what a click would; Enter in a field of
// the connection screen connects, as "Conectar" does.
void TstJanela::teclasNosControles() {
    // Every row starts from the given screen with the focus set, as Tab would set it, on the
    // control under test.
    QFETCH(QString, tela);
    QFETCH(QString, controle);
    QFETCH(int, tecla);
    QFETCH(QString, mensagem);
    QFETCH(int, encerramentos);
    QFETCH(QString, depois);
    abrir();
    m_janela->MostrarTela(m_janela->findChild<QWidget*>(tela));
    auto* alvo = m_janela->findChild<QWidget*>(controle);
    alvo->setFocus(Qt::TabFocusReason);
    QVERIFY(alvo->hasFocus());
    m_caixa->limpar();
    // Key_Enter is the keypad key, so it is sent with KeypadModifier. Return and Space are sent
    // with no modifier.
    QTest::keyClick(alvo, static_cast<Qt::Key>(tecla),
                    tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(m_caixa->textos.size(), mensagem.isEmpty() ? 0 : 1);
    if (!mensagem.isEmpty())
        QVERIFY2(m_caixa->textos.first().startsWith(mensagem), qPrintable(m_caixa->textos.first()));
    QVERIFY(m_caixa->erros.isEmpty());
    QCOMPARE(m_encerramentos, encerramentos);
    QVERIFY(m_janela->findChild<QWidget*>(depois)->isVisible());
}

// There is one row per screen, and replica is true only on the replication screen.
void TstJanela::f9SoNaTelaDeReplicacao_data() {
    QTest::addColumn<QString>("tela");
    QTest::addColumn<bool>("replica");
    for (const QString& t : kNomesTelas)
        QTest::newRow(qPrintable(t)) << t << (t == QLatin1String("layTelaReplicador"));
}

// Without databases a replication cannot even build its plan: F9 on the replication screen
// shows that failure as an error box and stays there; elsewhere F9 does nothing at all.
void TstJanela::f9SoNaTelaDeReplicacao() {
    // Running F9 on each screen checks that it reacts only on the replication screen.
    QFETCH(QString, tela);
    QFETCH(bool, replica);
    abrir();
    auto* alvo = m_janela->findChild<QWidget*>(tela);
    m_janela->MostrarTela(alvo);
    m_caixa->limpar();
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    // Exactly one error on the replication screen, and none elsewhere.
    QCOMPARE(m_caixa->erros.size(), replica ? 1 : 0);
    // (The filter's save may have told its own failure before the run failed.)
    if (!replica)
        QVERIFY(m_caixa->textos.isEmpty());
    QVERIFY(!m_caixa->textos.contains(QStringLiteral("Replicação concluída com sucesso!")));
    QCOMPARE(m_janela->telaVisivel(), alvo);
    // A failed run must leave the progress clock off and the same screen shown.
    QVERIFY(!m_janela->tmrTimer()->isActive());
}

// The open date-filter list as it stands on screen, the entry under the keyboard highlighted:
// that entry is drawn on a background of its own, and its text stands out from it.
void TstJanela::listaDoFiltroLegivel() {
    // This checks on the real popup that the highlighted filter entry stands out from an ordinary
    // one.
    abrir();
    m_janela->MostrarTela(m_janela->layTelaReplicador());
    auto* combo = controle<QComboBox>("ComboBox1");
    combo->showPopup();
    QAbstractItemView* lista = combo->view();
    QTest::keyClick(lista, Qt::Key_Up); // from "Geral" to "1 Ano"
    QCoreApplication::processEvents();
    QCOMPARE(lista->currentIndex().data().toString(), QStringLiteral("1 Ano"));
    QWidget* popup = lista->window();
    const QImage tela = popup->screen()->grabWindow(popup->winId()).toImage();
    // Maps row i's rectangle from the list's viewport into the popup and clips it to the grabbed
    // picture. It then shrinks it by 3 pixels per side so borders and the highlight's edge stay
    // out of the count.
    const auto linha = [&](int i) {
        const QRect r = lista->visualRect(lista->model()->index(i, 0));
        return QRect(lista->viewport()->mapTo(popup, r.topLeft()), r.size())
            .intersected(tela.rect())
            .adjusted(3, 3, -3, -3);
    };
    // Row 8 is "1 Ano", the entry just highlighted. Row 3 is an ordinary entry used for
    // comparison.
    const Tinta marcada = TintaNaArea(tela, linha(8));
    const Tinta comum = TintaNaArea(tela, linha(3));
    QVERIFY2(marcada.fundo != comum.fundo, "the highlighted entry looks like the others");
    // Both rows need at least 20 ink pixels, so their text is readable on its own background.
    QVERIFY2(marcada.pixels >= 20, qPrintable(QString::number(marcada.pixels)));
    QVERIFY2(comum.pixels >= 20, qPrintable(QString::number(comum.pixels)));
    combo->hidePopup();
}

// The clock tick is called directly, with the timer off and the window not shown.
void TstJanela::relogioVoltaABarra() {
    // A '-' date separator is planted first to check that the tick sets it back to '/'.
    G().formatos.separadorData = QLatin1Char('-');
    m_janela->tmrTimerTimer();
    QCOMPARE(G().formatos.separadorData, QLatin1Char('/'));
    const QString relogio = controle<QLabel>("lblDataHora")->text();
    // The clock must read dd/MM/yyyy HH:mm:ss, two digits per field except the four-digit year.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                 .match(relogio)
                 .hasMatch(),
             qPrintable(relogio));
    // No row done: the times and the speed keep their texts.
    QCOMPARE(controle<QLabel>("lblTempoDecorrido")->text(), QStringLiteral("Decorrido"));
    QCOMPARE(controle<QLabel>("lblRegistrosPorSegundo")->text(), QStringLiteral("Reg/Seg"));
}

// The entries switch starts on, goes off with a mouse click and back on with Space.
void TstJanela::chaveLigaEDesliga() {
    abrir();
    m_janela->MostrarTela(m_janela->layTelaParametros());
    controle<QAbstractButton>("btnMenuEntradas")->click();
    auto* chave = controle<ChaveLigaDesliga>("chkbxParametrosEntrada");
    QVERIFY(chave->isVisible());
    QVERIFY(chave->isChecked());
    QTest::mouseClick(chave, Qt::LeftButton);
    QVERIFY(!chave->isChecked());
    QTest::keyClick(chave, Qt::Key_Space);
    QVERIFY(chave->isChecked());
    // On and off look different.
    const QImage ligada = chave->grab().toImage();
    chave->setChecked(false);
    // Grabs of the on and off states must differ in at least some pixel.
    QVERIFY(chave->grab().toImage() != ligada);
}

// There is one switch per group, and each row names the menu button that reveals its panel.
void TstJanela::legendaLigaAChave_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("chave");
    QTest::newRow("CADASTROS GERAIS, NCM ATUALIZAR")
        << "btnMenuCadastrosGerais"
        << "chkbxParametrosCadastrosGeraisNBMNCMAtualizar";
    QTest::newRow("CLIENTES, REGRA") << "btnMenuClientes"
                                     << "chkbxParametrosClientesRegra";
    QTest::newRow("PRODUTOS, REPLICAR") << "btnMenuProdutos"
                                        << "chkbxParametrosProdutosReplicar";
    QTest::newRow("PREÇOS, ATUALIZAR") << "btnMenuPrecos"
                                       << "chkbxParametrosPrecoAtualizar";
    QTest::newRow("FOR / PROD, REPLICAR") << "btnMenuForProd"
                                          << "chkbxParametrosForProdReplicar";
    QTest::newRow("ENTRADAS, REPLICAR (on at start)") << "btnMenuEntradas"
                                                      << "chkbxParametrosEntrada";
}

// A click on a switch's caption flips the switch, as a click on the switch does.
void TstJanela::legendaLigaAChave() {
    // The first click lands in the caption's centre, QTest's default point. The second lands 2
    // pixels from its left edge, so the caption's whole width must flip the switch, not only its
    // middle.
    QFETCH(QString, menu);
    QFETCH(QString, chave);
    abrir();
    m_janela->MostrarTela(m_janela->layTelaParametros());
    m_janela->findChild<QAbstractButton*>(menu)->click();
    auto* c = m_janela->findChild<ChaveLigaDesliga*>(chave);
    auto* legenda =
        m_janela->findChild<QLabel*>(QStringLiteral("lbl") + chave.at(0).toUpper() + chave.mid(1));
    QVERIFY(c && legenda && legenda->isVisible());
    // The two clicks must return the switch to where it started, whichever state that was.
    const bool antes = c->isChecked();
    QTest::mouseClick(legenda, Qt::LeftButton);
    QCOMPARE(c->isChecked(), !antes);
    QTest::mouseClick(legenda, Qt::LeftButton, {}, QPoint(2, legenda->height() / 2));
    QCOMPARE(c->isChecked(), antes);
}

// There is one row per screen.
void TstJanela::tamanhoMinimoPorTela_data() {
    QTest::addColumn<QString>("tela");
    for (const QString& t : kNomesTelas)
        QTest::newRow(qPrintable(t)) << t;
}

// Dragged as small as it goes, the window keeps every control of the screen shown whole,
// inside it and clear of the others.
void TstJanela::tamanhoMinimoPorTela() {
    // On the parameters screen, the products panel is opened so that its switches are among the
    // controls checked.
    QFETCH(QString, tela);
    abrir();
    auto* t = m_janela->findChild<QWidget*>(tela);
    m_janela->MostrarTela(t);
    if (tela == QLatin1String("layTelaParametros"))
        controle<QAbstractButton>("btnMenuProdutos")->click();
    // A 40x40 request must be held up by the window's minimum size for the screen shown.
    m_janela->resize(40, 40);
    QCoreApplication::processEvents();
    QVERIFY(m_janela->width() > 40 && m_janela->height() > 40);
    QList<QWidget*> controles;
    // Only visible buttons, edits, combo boxes and progress bars count. Labels and panels may
    // overlap one another.
    for (QWidget* w : t->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QProgressBar*>(w)))
            controles << w;
    QVERIFY(!controles.isEmpty());
    // Clips the control's rectangle by every ancestor's rectangle up to the window. For example, a
    // control at y 300 and 30 high, inside an area ending at y 310, counts as 10 high.
    const auto area = [&](QWidget* w) {
        // What of the control the window shows: a control inside a scrolled area counts as
        // far as that area shows it.
        QRect r(w->mapTo(m_janela.get(), QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != m_janela.get(); p = p->parentWidget())
            r &= QRect(p->mapTo(m_janela.get(), QPoint(0, 0)), p->size());
        return r;
    };
    for (QWidget* w : controles) {
        // Each control's shown part must lie inside the window, and no two controls' shown parts
        // may overlap. Every pair is compared in both orders.
        QVERIFY2(m_janela->rect().contains(area(w)), qPrintable(w->objectName()));
        for (QWidget* outro : controles)
            QVERIFY2(w == outro || !area(w).intersects(area(outro)),
                     qPrintable(w->objectName() + " / " + outro->objectName()));
    }
    // The main action buttons that are visible on the screen shown must not be clipped at all,
    // even inside a scrolled area.
    for (const char* botao :
         {"btnReplicar", "btnAcessar", "btnConectar", "btnConfigGravar", "btnParametrosGravar"}) {
        auto* b = controle<QWidget>(botao);
        if (b->isVisible())
            QCOMPARE(area(b).size(), b->size());
    }
}

// The edit fields' own menu (Qt's) speaks Portuguese, as the rest of the window.
void TstJanela::menuDeContextoEmPortugues() {
    // A mouse context-menu event is sent straight to the field, and QLineEdit opens its standard
    // menu as the active popup.
    abrir();
    auto* edt = controle<QLineEdit>("edtConexaoOficialNome");
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(5, 5),
                             edt->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edt, &pedido);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList textos;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            textos << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    // The menu is closed before the checks, so a failing check does not leave the popup open for
    // the next test.
    menu->close();
    QVERIFY2(textos.contains(QStringLiteral("Copiar")), qPrintable(textos.join(" | ")));
    QVERIFY2(textos.contains(QStringLiteral("Colar")), qPrintable(textos.join(" | ")));
    QVERIFY2(!textos.contains(QStringLiteral("Copy")), qPrintable(textos.join(" | ")));
}

// Each row gives the full text, a sample text whose width plus 2 pixels is the room given, and the
// expected result.
void TstJanela::rotuloAbreviaNaPalavra_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("cabe"); // the width given is this text's, plus 2 pixels
    QTest::addColumn<QString>("esperado");
    // When the text fits in the room, it comes back unchanged.
    QTest::newRow("fits") << "NOTA 12"
                          << "NOTA 12 E MAIS"
                          << "NOTA 12";
    QTest::newRow("cut after a word") << "NOTA FISCAL DE ENTRADA 123"
                                      << "NOTA FISCAL..."
                                      << "NOTA FISCAL...";
    // Room for "NOTA FISCAL DE" still yields "NOTA FISCAL...", because the dots need room of their
    // own and the cut falls after the last whole word that fits with them.
    QTest::newRow("never inside a word when a word fits") << "NOTA FISCAL DE ENTRADA 123"
                                                          << "NOTA FISCAL DE"
                                                          << "NOTA FISCAL...";
    // The blanks between "A" and the cut are removed, so the dots follow "A" directly.
    QTest::newRow("blanks before the cut are dropped") << "A   BCDEFGHIJ"
                                                       << "A ..."
                                                       << "A...";
}

// The static abreviar is called with lblRepAtual's font metrics. The label is used only for its
// font.
void TstJanela::rotuloAbreviaNaPalavra() {
    QFETCH(QString, texto);
    QFETCH(QString, cabe);
    QFETCH(QString, esperado);
    auto* rotulo = controle<RotuloAbreviado>("lblRepAtual");
    const QFontMetrics m = rotulo->fontMetrics();
    QCOMPARE(RotuloAbreviado::abreviar(texto, m, m.horizontalAdvance(cabe) + 2), esperado);
}

// QTEST_MAIN builds the application object and runs the slots of TstJanela in order.
QTEST_MAIN(TstJanela)
#include "tst_Janela.moc"
