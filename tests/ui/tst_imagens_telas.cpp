// Writes a picture of each of the six screens into docs/telas (the README shows them).
#include "ui/CaixaMensagens.h"
#include "ui/uFrmPrincipal.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QtTest>

using namespace zuk;

namespace {

// Stands in for the message box: every message and error text is appended to textos instead of
// being shown, so the screenshots run without blocking.
class CaixaSilenciosa : public CaixaMensagens {
public:
    QStringList textos;
    void mostrarMensagem(const QString& t) override { textos << t; }
    void mostrarErro(const QString& t) override { textos << t; }
};

} // namespace

class TstImagensTelas : public QObject {
    Q_OBJECT
private slots:
    void telas_data();
    void telas();
};

// One data row per screen; each row name is also the object name searched for and the PNG file
// name.
void TstImagensTelas::telas_data() {
    QTest::addColumn<QString>("tela");
    for (const char* t : {"layTelaConexao", "layTelaLogin", "layTelaReplicador",
                          "layTelaParametros", "layTelaConfiguracao", "layTelaStatus"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TstImagensTelas::telas() {
    QFETCH(QString, tela);
    CaixaSilenciosa caixa;
    TfrmTelaPrincipal janela(caixa);
    janela.definirEncerramento([] {});
    janela.show();
    // Lets the shown window process its pending events before child widgets are looked up and the
    // window is grabbed.
    QCoreApplication::processEvents();
    auto* alvo = janela.findChild<QWidget*>(tela);
    QVERIFY(alvo);
    if (tela == QLatin1String("layTelaParametros"))
        janela.findChild<QAbstractButton*>(QStringLiteral("btnMenuCadastrosGerais"))->click();
    janela.MostrarTela(alvo);
    QImage imagem = janela.grab().toImage();
    // Comparing sizes fails the row if the grab came back empty or cut short.
    QCOMPARE(imagem.size(), janela.size());
    // Saves as, for example, layTelaLogin.png inside ZUK_PASTA_TELAS; the row fails if saving
    // fails.
    QVERIFY(imagem.save(QDir(QStringLiteral(ZUK_PASTA_TELAS)).filePath(tela + ".png")));
}

QTEST_MAIN(TstImagensTelas)
#include "tst_imagens_telas.moc"
