#pragma once

#include <QDateTime>
#include <QString>

namespace zuk {

// What one tick of the progress timer writes into the time and speed labels.
struct TemposProgresso {
    bool calculado = false; // false: no row done yet, the labels keep their texts
    QString decorrido;
    QString restante;
    QString velocidade;
};

// Elapsed, remaining time and rows per second of a run that started at `inicio`, with V rows
// done (the overall bar's value) of T counted. Seconds are rounded halves to even; the
// remaining time is the rows still to do times the average time per row so far.
TemposProgresso CalcularTempos(const QDateTime& agora, const QDateTime& inicio, double V, qint32 T);

// "%.2d:%.2d:%.2d" of hours, minutes and seconds; hours take more digits past 99.
QString FormatarDuracao(qint64 segundos);

} // namespace zuk
