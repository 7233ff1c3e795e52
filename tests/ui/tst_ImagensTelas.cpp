// Pictures of the six screens as a user meets them on a demo pair. Each picture must be the
// whole window showing that screen. Under ctest they are drawn and checked in a folder of their
// own; scripts/telas.sh names docs/telas (ZUK_TELAS_SAIDA), where the README shows them.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"
#include "ApoioJanela.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "ui/uFrmPrincipal.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace zuk;
using namespace zuk::teste;

class TstImagensTelas : public QObject {
    Q_OBJECT
private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void telas();

private:
    void fotografar(const QString& tela, const QStringList& variaveis = {});

    std::unique_ptr<TfrmTelaPrincipal> m_janela;
    QString m_saida;
    QStringList m_escritas;
};

// Writes the window's picture unless docs/telas already holds the same picture: the clock and
// the run's times (`variaveis`) change from run to run and do not count.
void TstImagensTelas::fotografar(const QString& tela, const QStringList& variaveis) {
    QCOMPARE(m_janela->telaVisivel()->objectName(), tela);
    const QImage imagem = m_janela->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(imagem.size(), m_janela->telaVisivel()->size());
    QVERIFY(imagem.pixel(imagem.width() / 2, imagem.height() / 2) !=
                imagem.pixel(imagem.width() / 3, 20) ||
            imagem.pixel(10, imagem.height() / 2) != imagem.pixel(imagem.width() / 2, 30));

    QImage antes(QDir(QStringLiteral(ZUK_PASTA_TELAS)).filePath(tela + ".png"));
    bool igual = antes.size() == imagem.size();
    if (igual) {
        antes = antes.convertToFormat(QImage::Format_RGB32);
        QList<QRect> ignorar;
        for (const QString& v : variaveis) {
            auto* w = m_janela->findChild<QWidget*>(v);
            ignorar << QRect(w->mapTo(m_janela.get(), QPoint(0, 0)), w->size());
        }
        for (int y = 0; igual && y < imagem.height(); ++y)
            for (int x = 0; igual && x < imagem.width(); ++x)
                if (antes.pixel(x, y) != imagem.pixel(x, y) &&
                    std::none_of(ignorar.begin(), ignorar.end(),
                                 [&](const QRect& r) { return r.contains(x, y); }))
                    igual = false;
    }
    if (!igual) {
        const QString arquivo = QDir(m_saida).filePath(tela + ".png");
        QVERIFY(imagem.save(arquivo));
        m_escritas << arquivo;
    }
}

void TstImagensTelas::telas() {
    ApagarConfiguracoes();
    QTemporaryDir temporaria;
    m_saida = qEnvironmentVariable("ZUK_TELAS_SAIDA", temporaria.path());
    // Large enough for a run to last a second or two, so the progress screen shows times.
    teste::ParDemo par(1.0);
    CaixaGravadora caixa;
    CriarConexoes();
    m_janela = std::make_unique<TfrmTelaPrincipal>(caixa);
    m_janela->definirEncerramento([] {});
    m_janela->show();
    QCoreApplication::processEvents();

    // First start: the connection screen, filled in.
    QTest::keyClicks(m_janela->findChild<QLineEdit*>("edtConexaoOficialNome"), "origem");
    QTest::keyClicks(m_janela->findChild<QLineEdit*>("edtConexaoOficialIP"), "192.168.0.10");
    QTest::keyClicks(m_janela->findChild<QLineEdit*>("edtConexaoContigenciaNome"), "contingencia");
    QTest::keyClicks(m_janela->findChild<QLineEdit*>("edtConexaoContigenciaIP"), "192.168.0.11");
    fotografar(QStringLiteral("layTelaConexao"));
    m_janela->findChild<QAbstractButton*>("btnConectar")->click();

    QTest::keyClicks(m_janela->findChild<QLineEdit*>("edtLoginUsuario"), "zukgerente");
    QTest::keyClicks(m_janela->findChild<QLineEdit*>("edtLoginSenha"), "hv3r@KK");
    fotografar(QStringLiteral("layTelaLogin"));
    m_janela->findChild<QAbstractButton*>("btnAcessar")->click();
    fotografar(QStringLiteral("layTelaReplicador"));

    m_janela->findChild<QAbstractButton*>("btnConfiguracoes")->click();
    fotografar(QStringLiteral("layTelaConfiguracao"));
    m_janela->findChild<QAbstractButton*>("btnConfigCancelar")->click();

    m_janela->findChild<QAbstractButton*>("btnParametros")->click();
    m_janela->findChild<QAbstractButton*>("btnMenuClientes")->click();
    m_janela->findChild<QAbstractButton*>("chkbxParametrosClientesReplicar")->click();
    m_janela->findChild<QAbstractButton*>("chkbxParametrosClientesAtualizar")->click();
    m_janela->findChild<QAbstractButton*>("btnMenuProdutos")->click();
    m_janela->findChild<QAbstractButton*>("chkbxParametrosProdutosReplicar")->click();
    m_janela->findChild<QAbstractButton*>("chkbxParametrosProdutosAtualizar")->click();
    fotografar(QStringLiteral("layTelaParametros"));
    m_janela->findChild<QAbstractButton*>("btnParametrosGravar")->click();

    // The progress screen over its final figures, while the closing box is open.
    caixa.limpar();
    bool fotografada = false;
    caixa.aoMostrar = [&](const QString&) {
        m_janela->tmrTimerTimer();
        fotografar(QStringLiteral("layTelaStatus"), {"lblDataHora", "lblTempoDecorrido",
                                                     "lblTempoRestante", "lblRegistrosPorSegundo"});
        fotografada = true;
    };
    QTest::keyClick(m_janela.get(), Qt::Key_F9);
    caixa.aoMostrar = nullptr;
    QVERIFY(fotografada);
    QVERIFY2(caixa.erros.isEmpty(), qPrintable(caixa.erros.join('\n')));
    if (!m_escritas.isEmpty())
        qInfo() << "written:" << m_escritas;
    m_janela.reset();
    LiberarConexoes();
}

QTEST_MAIN(TstImagensTelas)
#include "tst_ImagensTelas.moc"
