// The window and the destination's history: the replication screen's line about the last run
// (in free room, no control of the screen moved) and, after the closing message of a run with
// refused rows, the dialog of per-table figures and refused rows, copied to the clipboard.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"
#include "ApoioJanela.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "replication/uReplicacaoLogica.h"
#include "ui/uFrmPrincipal.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace zuk;
using namespace zuk::teste;

namespace {

// The controls of the replication screen and where they stand.
QMap<QString, QRect> Posicoes(const QWidget* janela) {
    QMap<QString, QRect> posicoes;
    for (const char* nome : {"imgReplicacaoLogo", "btnReplicadorFechar", "recReplicacaoData",
                             "ComboBox1", "btnReplicar", "recReplicacaoConfig", "btnConfiguracoes",
                             "recReplicacaoParametros", "btnParametros", "lblReplicacaoTitulo"}) {
        const QWidget* w = Controle<QWidget>(janela, nome);
        posicoes.insert(QLatin1String(nome), QRect(w->mapTo(janela, QPoint(0, 0)), w->size()));
    }
    return posicoes;
}

// The line the screen should show for the newest run of the destination's history.
QString LinhaEsperada(const QString& destino, const QString& situacao) {
    const QString inicio =
        LinhaComoTexto(destino, "SELECT INICIO FROM TBZUKEXECUCAO ORDER BY ID DESC").value(0);
    return QStringLiteral("Última replicação: %1 — %2")
        .arg(QDateTime::fromString(inicio, Qt::ISODateWithMs)
                 .toLocalTime()
                 .toString(QStringLiteral("dd/MM/yyyy HH:mm")),
             situacao);
}

} // namespace

class TstHistoricoJanela : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogoDeFalhasEUltimaReplicacao();
    void semFalhasSemDialogo_data();
    void semFalhasSemDialogo();

private:
    template <class T> T* controle(const char* nome) { return Controle<T>(m_janela.get(), nome); }
    void clicar(const char* nome) { controle<QAbstractButton>(nome)->click(); }
    void abrirEEntrar() {
        GravarRegistro(QStringLiteral("an"), ParDemo::nomeOrigem());
        GravarRegistro(QStringLiteral("bn"), ParDemo::nomeContingencia());
        CriarConexoes();
        m_janela = std::make_unique<TfrmTelaPrincipal>(*m_caixa);
        m_janela->definirEncerramento([] {});
        m_janela->show();
        QCoreApplication::processEvents();
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaLogin());
        controle<QLineEdit>("edtLoginUsuario")->clear(); // the last user is remembered
        QTest::keyClicks(controle<QLineEdit>("edtLoginUsuario"), "zukgerente");
        QTest::keyClicks(controle<QLineEdit>("edtLoginSenha"), "hv3r@KK");
        clicar("btnAcessar");
        QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
        QCOMPARE(m_janela->telaVisivel(), m_janela->layTelaReplicador());
    }
    QString linha() { return controle<QLabel>("lblUltimaReplicacao")->text(); }

    std::unique_ptr<ParDemo> m_par;
    std::unique_ptr<CaixaGravadora> m_caixa;
    std::unique_ptr<TfrmTelaPrincipal> m_janela;
};

void TstHistoricoJanela::init() {
    ReiniciarEstado();
    ApagarConfiguracoes();
    m_par = std::make_unique<ParDemo>();
    m_caixa = std::make_unique<CaixaGravadora>();
}

void TstHistoricoJanela::cleanup() {
    m_janela.reset();
    ReiniciarEstado();
    m_caixa.reset();
    m_par.reset();
}

// The manager's first run copies the inbound invoices, whose new items a trigger of the
// contingency copy refuses: after the closing message, the dialog lists every table of the run
// with the history's figures and every refused row with its key and the database's message
// (not the items retained by their header's status, which are no failures), and copies both;
// the screen's line then tells of the run, and a later login finds it again.
void TstHistoricoJanela::dialogoDeFalhasEUltimaReplicacao() {
    Executar(m_par->contingencia(),
             QStringLiteral("CREATE TRIGGER RECUSA_ITEM BEFORE INSERT ON TBESTITENSENTRADA BEGIN "
                            "SELECT RAISE(ABORT, 'item recusado'); END"));
    abrirEEntrar();
    QCOMPARE(linha(), QString()); // no run yet
    const QMap<QString, QRect> antes = Posicoes(m_janela.get());
    m_caixa->limpar();

    QStringList tabelas, falhas;
    QString copiado;
    m_caixa->aoDialogo = [&](QDialog& dialogo) {
        QCOMPARE(m_caixa->textos.size(), qsizetype(1)); // after the closing message
        QVERIFY(dialogo.isVisible());
        const auto* t = dialogo.findChild<QTableWidget*>(QStringLiteral("tblTabelas"));
        const auto* f = dialogo.findChild<QTableWidget*>(QStringLiteral("tblFalhas"));
        QVERIFY(t && f);
        for (int l = 0; l < t->rowCount(); ++l) {
            QStringList celulas;
            for (int c = 0; c < t->columnCount(); ++c)
                celulas << t->item(l, c)->text();
            tabelas << celulas.join(QLatin1Char('|'));
        }
        for (int l = 0; l < f->rowCount(); ++l)
            falhas << f->item(l, 0)->text() + QLatin1Char('|') + f->item(l, 1)->text() +
                          QLatin1Char('|') + f->item(l, 2)->text();
        QVERIFY(!f->item(0, 3)->text().isEmpty()); // the database's message
        dialogo.findChild<QAbstractButton*>(QStringLiteral("btnCopiar"))->click();
        copiado = QGuiApplication::clipboard()->text();
    };
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    m_caixa->aoDialogo = nullptr;

    QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    QCOMPARE(m_caixa->dialogos, QStringList{QStringLiteral("dlgFalhas")});
    QCOMPARE(m_caixa->textos.size(), qsizetype(1));
    QVERIFY(m_caixa->textos.first().startsWith(QStringLiteral("Replicação concluída com ")));

    const QString contingencia = m_par->contingencia();
    QStringList esperadas;
    for (const QVariantList& l :
         Linhas(contingencia, "SELECT NOMETABELA, LIDAS, INSERIDAS, ATUALIZADAS, FALHAS FROM "
                              "TBZUKEXECUCAOTABELA ORDER BY POSICAO")) {
        QStringList celulas;
        for (const QVariant& v : l)
            celulas << v.toString();
        esperadas << celulas.join(QLatin1Char('|'));
    }
    QCOMPARE(tabelas, esperadas);
    const qint64 recusadas =
        Linhas(contingencia, "SELECT count(*) FROM TBZUKEXECUCAOFALHA WHERE OPERACAO <> 'retida'")
            .value(0)
            .value(0)
            .toLongLong();
    QVERIFY(recusadas > 0);
    QVERIFY(Contar(contingencia, "TBZUKEXECUCAOFALHA") > recusadas); // the retained ones too
    QCOMPARE(qint64(falhas.size()), recusadas);
    for (const QString& f : falhas)
        QVERIFY2(f.contains(QStringLiteral("|insert|")), qPrintable(f));
    QVERIFY2(falhas.first().startsWith(QStringLiteral("DBA.TBESTITENSENTRADA|insert|EMPRESA=")),
             qPrintable(falhas.first()));
    QVERIFY(copiado.startsWith(QStringLiteral("Tabela\tLidas\tInseridas\tAtualizadas\tFalhas\n")));
    QVERIFY(copiado.contains(QStringLiteral("Tabela\tOperação\tChave\tMensagem do banco\n")));
    QVERIFY(copiado.contains(falhas.first().replace(QLatin1Char('|'), QLatin1Char('\t'))));

    const QString esperada = LinhaEsperada(contingencia, QStringLiteral("concluída com falhas"));
    QCOMPARE(linha(), esperada);
    QCOMPARE(Posicoes(m_janela.get()), antes);

    // A later login reads it from the history.
    m_janela.reset();
    LiberarConexoes();
    m_caixa->limpar();
    abrirEEntrar();
    QCOMPARE(linha(), esperada);
}

void TstHistoricoJanela::semFalhasSemDialogo_data() {
    QTest::addColumn<QString>("modoRapido"); // this machine's settings
    QTest::addColumn<QString>("pularIguais");
    QTest::addColumn<QString>("modo"); // as the history records the run
    QTest::newRow("row by row") << QString() << QString() << "linha_a_linha";
    QTest::newRow("ModoRapido") << "S" << QString() << "rapido";
    QTest::newRow("ModoRapido, PularIguais") << "1"
                                             << "sim"
                                             << "rapido_pular_iguais";
}

// A run without refused rows ends with the closing message alone; the window copies as this
// machine's settings say.
void TstHistoricoJanela::semFalhasSemDialogo() {
    QFETCH(QString, modoRapido);
    QFETCH(QString, pularIguais);
    QFETCH(QString, modo);
    if (!modoRapido.isEmpty())
        GravarRegistro(QStringLiteral("ModoRapido"), modoRapido);
    if (!pularIguais.isEmpty())
        GravarRegistro(QStringLiteral("PularIguais"), pularIguais);
    abrirEEntrar();
    clicar("btnParametros");
    clicar("btnMenuCadastrosGerais");
    clicar("chkbxParametrosCadastrosGeraisNBMNCMReplicar");
    clicar("btnMenuEntradas");
    clicar("chkbxParametrosEntrada");
    clicar("btnParametrosGravar");
    m_caixa->limpar();
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    QVERIFY2(m_caixa->erros.isEmpty(), qPrintable(m_caixa->erros.join('\n')));
    QCOMPARE(m_caixa->textos, QStringList{kMensagemSucesso});
    QVERIFY(m_caixa->dialogos.isEmpty());
    QCOMPARE(linha(), LinhaEsperada(m_par->contingencia(), QStringLiteral("concluída")));
    QCOMPARE(LinhaComoTexto(m_par->contingencia(), "SELECT MODO FROM TBZUKEXECUCAO").value(0),
             modo);
}

QTEST_MAIN(TstHistoricoJanela)
#include "tst_HistoricoJanela.moc"
