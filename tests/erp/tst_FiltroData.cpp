/*
 * Tests the date filter: EntradasFiltroData gives ten menu entries in a fixed order. DataFiltro
 * takes an entry's text and DataFiltroPosicao its position, and both turn it into an ISO date
 * counted back a fixed number of days from a given moment. "Geral" gives 1900-01-01, and text or
 * positions that match nothing give the current day. Each case checks both functions against the
 * same expected date.
 */
#include "apoio/EstadoProcesso.h"
#include "erp/FiltroData.h"

#include <QTest>

using namespace zuk;
using namespace zuk::teste;

class TstFiltroData : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void entradasNaOrdem() {
        QCOMPARE(EntradasFiltroData(),
                 QStringList({"Hoje", "Ontem", "3 Dias", "7 Dias", "15 Dias", "1 Mês", "3 Meses",
                              "6 Meses", "1 Ano", "Geral"}));
        // kPosicaoFiltroGeral must stay the index of "Geral" in the list.
        QCOMPARE(EntradasFiltroData().at(kPosicaoFiltroGeral), QStringLiteral("Geral"));
    }

    // Fixed day counts, not calendar months: the time of day never moves the date.
    void dataDaEntrada_data() {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("esperado");

        // At 23:59:59, "1 Mês" from 2025-03-01 is 30 days back, giving 2025-01-30 rather than the
        // calendar month's 2025-02-01. "3 Meses" is 90 days, giving 2024-12-01.
        const QDateTime marco(QDate(2025, 3, 1), QTime(23, 59, 59));
        const QStringList emMarco = {"2025-03-01", "2025-02-28", "2025-02-26", "2025-02-22",
                                     "2025-02-14", "2025-01-30", "2024-12-01", "2024-09-02",
                                     "2024-03-01", "1900-01-01"};
        // A second moment, one second after midnight, checks that the time of day does not move
        // the date either. "1 Ano" is 365 days, and across leap-year 2024 that lands on 2024-01-01
        // rather than 2023-12-31.
        const QDateTime dezembro(QDate(2024, 12, 31), QTime(0, 0, 1));
        const QStringList emDezembro = {"2024-12-31", "2024-12-30", "2024-12-28", "2024-12-24",
                                        "2024-12-16", "2024-12-01", "2024-10-02", "2024-07-04",
                                        "2024-01-01", "1900-01-01"};
        for (int i = 0; i < 10; ++i) {
            const QByteArray entrada = EntradasFiltroData().at(i).toUtf8();
            QTest::addRow("2025-03-01 %s", entrada.constData()) << marco << i << emMarco.at(i);
            QTest::addRow("2024-12-31 %s", entrada.constData())
                << dezembro << i << emDezembro.at(i);
        }
    }
    void dataDaEntrada() {
        QFETCH(QDateTime, agora);
        QFETCH(int, posicao);
        QFETCH(QString, esperado);
        QCOMPARE(DataFiltro(EntradasFiltroData().at(posicao), agora), esperado);
        QCOMPARE(DataFiltroPosicao(posicao, agora), esperado);
    }

    // Texts are matched exactly; anything else, and a position outside the list, is today.
    void textoDesconhecidoEhHoje_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("posicao");
        // Each row pairs a text with no exact match with a position outside 0..9. Both must fall
        // back to the day of agora.
        QTest::newRow("vazio") << QString() << -1;
        QTest::newRow("minusculas") << "geral" << 10;
        QTest::newRow("sem acento") << "1 Mes" << 42;
        QTest::newRow("branco a mais") << "Ontem " << -7;
    }
    void textoDesconhecidoEhHoje() {
        QFETCH(QString, entrada);
        QFETCH(int, posicao);
        const QDateTime agora(QDate(2025, 3, 1), QTime(12, 0));
        QCOMPARE(DataFiltro(entrada, agora), QStringLiteral("2025-03-01"));
        QCOMPARE(DataFiltroPosicao(posicao, agora), QStringLiteral("2025-03-01"));
    }
};

QTEST_GUILESS_MAIN(TstFiltroData)
#include "tst_FiltroData.moc"
