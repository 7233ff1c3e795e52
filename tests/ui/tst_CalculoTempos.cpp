// The progress screen's clock arithmetic: elapsed, remaining and speed.
#include "apoio/EstadoProcesso.h"
#include "ui/CalculoTempos.h"

#include <QtTest>

using namespace zuk;

class TstCalculoTempos : public QObject {
    Q_OBJECT
private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void tempos_data();
    void tempos();
    void semLinhasNadaMuda_data();
    void semLinhasNadaMuda();
};

void TstCalculoTempos::tempos_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<double>("V");
    QTest::addColumn<int>("T");
    QTest::addColumn<QString>("decorrido");
    QTest::addColumn<QString>("restante");
    QTest::addColumn<QString>("velocidade");

    QTest::newRow("10 s, 250 of 1000") << qint64(10000) << 250.0 << 1000 << "00:00:10"
                                       << "00:00:30"
                                       << "25 Registros / Segundo";
    QTest::newRow("first second: E = 0") << qint64(400) << 37.0 << 1000 << "00:00:00"
                                         << "00:00:00"
                                         << "0 Registros / Segundo";
    QTest::newRow("1:02:05") << qint64(3725000) << 3725.0 << 7450 << "01:02:05"
                             << "01:02:05"
                             << "1 Registros / Segundo";
    QTest::newRow("100 hours, hours pass 99")
        << qint64(360000000) << 360000.0 << 720000 << "100:00:00"
        << "100:00:00"
        << "1 Registros / Segundo";
    // 2.5 s rounds to 2, 5/2 = 2.5 rows a second to 2; the remaining 5 rows at 0.4 s are 2 s.
    QTest::newRow("halves go to the even neighbour (down)")
        << qint64(2500) << 5.0 << 10 << "00:00:02"
        << "00:00:02"
        << "2 Registros / Segundo";
    // 3.5 s rounds to 4, 7/4 = 1.75 to 2; 1 row at 4/7 s rounds to 1 s.
    QTest::newRow("halves go to the even neighbour (up)") << qint64(3500) << 7.0 << 8 << "00:00:04"
                                                          << "00:00:01"
                                                          << "2 Registros / Segundo";
    // Fewer rows counted than copied: the remaining time goes below zero and shows so, the sign
    // before the two digits.
    QTest::newRow("more rows than counted") << qint64(10000) << 20.0 << 10 << "00:00:10"
                                            << "00:00:-05"
                                            << "2 Registros / Segundo";
}

void TstCalculoTempos::tempos() {
    QFETCH(qint64, ms);
    QFETCH(double, V);
    QFETCH(int, T);
    const QDateTime inicio(QDate(2025, 3, 1), QTime(8, 0));
    const TemposProgresso t = CalcularTempos(inicio.addMSecs(ms), inicio, V, T);
    QVERIFY(t.calculado);
    QTEST(t.decorrido, "decorrido");
    QTEST(t.restante, "restante");
    QTEST(t.velocidade, "velocidade");
}

void TstCalculoTempos::semLinhasNadaMuda_data() {
    QTest::addColumn<double>("V");
    QTest::addColumn<int>("T");
    QTest::newRow("nothing to copy") << 0.0 << 0;
    QTest::newRow("rows counted, none done yet") << 0.0 << 500;
}

// Before the first row the labels keep their texts: nothing is computed, nothing divides by 0.
void TstCalculoTempos::semLinhasNadaMuda() {
    QFETCH(double, V);
    QFETCH(int, T);
    const QDateTime inicio(QDate(2025, 3, 1), QTime(8, 0));
    const TemposProgresso t = CalcularTempos(inicio.addSecs(30), inicio, V, T);
    QVERIFY(!t.calculado);
    QVERIFY(t.decorrido.isEmpty() && t.restante.isEmpty() && t.velocidade.isEmpty());
}

QTEST_GUILESS_MAIN(TstCalculoTempos)
#include "tst_CalculoTempos.moc"
