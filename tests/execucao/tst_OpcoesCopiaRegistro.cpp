/*
 * Checks how OpcoesCopiaDoRegistro turns the ModoRapido, PularIguais and TamanhoLote settings into
 * an OpcoesCopia. Each row writes only the settings it gives as non-null, then reads the options
 * back and compares all three fields. Saved settings are erased around every case so that no row
 * sees another's values.
 */
#include "apoio/EstadoProcesso.h"
#include "core/uGlobals.h"
#include "execucao/OpcoesCopiaRegistro.h"

#include <QTest>

using namespace zuk;

// How this machine's settings choose the way of copying, for the window (zukcli takes the way
// from its command line and only the batch size from here).
class TstOpcoesCopiaRegistro : public QObject {
    Q_OBJECT

private slots:
    // Settings persist on the machine, so they are erased both before the case and after it,
    // keeping earlier runs and later tests out.
    void init() {
        teste::ReiniciarEstado();
        teste::ApagarConfiguracoes();
    }
    void cleanup() {
        teste::ApagarConfiguracoes();
        teste::ReiniciarEstado();
    }

    void leOsAjustes_data() {
        QTest::addColumn<QString>("rapido");
        QTest::addColumn<QString>("pular");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<bool>("esperadoRapido");
        QTest::addColumn<bool>("esperadoPular");
        QTest::addColumn<int>("esperadoLote");
        const int padrao = kTamanhoLotePadrao;
        QTest::newRow("nada gravado: linha a linha")
            << QString() << QString() << QString() << false << false << padrao;
        // Empty strings are written here, unlike the null ones above, and still give false and the
        // default batch size.
        QTest::newRow("rápido") << "1"
                                << ""
                                << "" << true << false << padrao;
        // Values such as "sim" and " S " with surrounding blanks count as yes.
        QTest::newRow("rápido pulando iguais, lote de 50") << "sim"
                                                           << " S "
                                                           << "50" << true << true << 50;
        // Skipping equal rows needs the fast mode: with it off, a "TRUE" here still gives false,
        // while the batch size is read regardless.
        QTest::newRow("pular iguais sem o rápido não vale") << "0"
                                                            << "TRUE"
                                                            << "50" << false << false << 50;
        // A batch size of zero, one above kTamanhoLoteMaximo or one that is not a number falls
        // back to kTamanhoLotePadrao.
        QTest::newRow("lote zero") << "true"
                                   << "não"
                                   << "0" << true << false << padrao;
        QTest::newRow("lote grande demais")
            << "1"
            << "1" << QString::number(kTamanhoLoteMaximo + 1) << true << true << padrao;
        QTest::newRow("lote que não é número") << "1"
                                               << "1"
                                               << "muito" << true << true << padrao;
    }

    void leOsAjustes() {
        QFETCH(QString, rapido);
        QFETCH(QString, pular);
        QFETCH(QString, lote);
        QFETCH(bool, esperadoRapido);
        QFETCH(bool, esperadoPular);
        QFETCH(int, esperadoLote);
        // A null string means "not written", which differs from writing an empty value.
        if (!rapido.isNull())
            GravarRegistro(QStringLiteral("ModoRapido"), rapido);
        if (!pular.isNull())
            GravarRegistro(QStringLiteral("PularIguais"), pular);
        if (!lote.isNull())
            GravarRegistro(QStringLiteral("TamanhoLote"), lote);
        const OpcoesCopia o = OpcoesCopiaDoRegistro();
        QCOMPARE(o.rapido, esperadoRapido);
        QCOMPARE(o.pularIguais, esperadoPular);
        QCOMPARE(o.tamanhoLote, esperadoLote);
    }
};

QTEST_GUILESS_MAIN(TstOpcoesCopiaRegistro)
#include "tst_OpcoesCopiaRegistro.moc"
