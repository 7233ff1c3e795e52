#include "CalculoTempos.h"

#include <cmath>

namespace zuk {

namespace {

// Rounds to the nearest whole number, halves to the even neighbour (the default rounding
// mode of the floating-point environment).
qint64 ArredondarPar(double x) {
    return static_cast<qint64>(std::nearbyint(x));
}

} // namespace

QString FormatarDuracao(qint64 s) {
    // C++ division truncates toward zero and the remainder keeps the dividend's sign.
    return QString::asprintf("%.2lld:%.2lld:%.2lld", s / 3600, (s % 3600) / 60, s % 60);
}

TemposProgresso CalcularTempos(const QDateTime& agora, const QDateTime& inicio, double V,
                               qint32 T) {
    TemposProgresso t;
    if (!(V > 0))
        return t;
    // The difference in days times 24 times 60 times 60 is the difference in seconds; taken
    // from the milliseconds it carries no rounding noise, so a half second stays a half.
    const qint64 E = ArredondarPar(static_cast<double>(inicio.msecsTo(agora)) / 1000.0);
    const double S = static_cast<double>(E) / V;
    const double R = E > 0 ? static_cast<double>(ArredondarPar(V / static_cast<double>(E))) : 0;
    const qint64 M = ArredondarPar((static_cast<double>(T) - V) * S);
    t.calculado = true;
    t.decorrido = FormatarDuracao(E);
    t.restante = FormatarDuracao(M);
    t.velocidade = QString::asprintf("%.0f Registros / Segundo", R);
    return t;
}

} // namespace zuk
