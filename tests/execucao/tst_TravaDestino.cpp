// When a lock's holder counts as alive: on this machine while its process exists, elsewhere
// while it beats.
#include "execucao/BatimentoTrava.h"
#include "execucao/TravaDestino.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QtTest>

using namespace zuk;

class TstTravaDestino : public QObject {
    Q_OBJECT

private slots:
    // Each row gives whether the holder is on this machine, whether its process id exists, how
    // many seconds since its last beat, and the expected answer.
    void vivo_data() {
        QTest::addColumn<bool>("estaMaquina");
        QTest::addColumn<bool>("processoVivo");
        QTest::addColumn<qint64>("silencio"); // seconds since the last beat
        QTest::addColumn<bool>("vivo");
        QTest::newRow("here, running, beating") << true << true << qint64(5) << true;
        // Here a running process counts as alive even after ten times kBatimentoVencido of
        // silence.
        QTest::newRow("here, running, silent (a box open)")
            << true << true << qint64(kBatimentoVencido * 10) << true;
        QTest::newRow("here, process gone") << true << false << qint64(0) << false;
        // Once silence passes kBatimentoVencidoAqui, an existing process id no longer counts,
        // since the id may belong to another process.
        QTest::newRow("here, id taken again long after")
            << true << true << qint64(kBatimentoVencidoAqui + 1) << false;
        // Elsewhere, exactly kBatimentoVencido seconds still counts as alive and one more does
        // not, so the limit is inclusive.
        QTest::newRow("elsewhere, beating") << false << true << qint64(kBatimentoVencido) << true;
        QTest::newRow("elsewhere, silent")
            << false << true << qint64(kBatimentoVencido + 1) << false;
    }

    void vivo() {
        QFETCH(bool, estaMaquina);
        QFETCH(bool, processoVivo);
        QFETCH(qint64, silencio);
        QFETCH(bool, vivo);
        TitularTrava t;
        t.maquina = estaMaquina ? QSysInfo::machineHostName() : QStringLiteral("outra-maquina");
        // this test's own process, or one that cannot exist
        t.processo = processoVivo ? QCoreApplication::applicationPid() : qint64(0x7ffffff0);
        // A fixed clock makes the last beat exactly "silencio" seconds before the time passed to
        // vivo.
        const qint64 agora = 1'800'000'000;
        t.batimento = agora - silencio;
        QCOMPARE(t.vivo(agora), vivo);
    }
};

QTEST_GUILESS_MAIN(TstTravaDestino)
#include "tst_TravaDestino.moc"
