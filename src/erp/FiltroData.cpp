/*
 * Turns the ten date-filter entries into the start date of a change window. One static table feeds
 * both the list of texts and the date computation, so a position in EntradasFiltroData is always
 * the entry at the same index of that table.
 */
#include "FiltroData.h"

#include <array>

namespace zuk {

namespace {

struct EntradaFiltro {
    QString texto;
    int dias; // days back from today; -1 for the whole history
};

// A function-local static, built once on the first call.
const std::array<EntradaFiltro, 10>& Entradas() {
    static const std::array<EntradaFiltro, 10> entradas{{
        {QStringLiteral("Hoje"), 0},
        {QStringLiteral("Ontem"), 1},
        {QStringLiteral("3 Dias"), 3},
        {QStringLiteral("7 Dias"), 7},
        {QStringLiteral("15 Dias"), 15},
        {QStringLiteral("1 Mês"), 30},
        {QStringLiteral("3 Meses"), 90},
        {QStringLiteral("6 Meses"), 180},
        {QStringLiteral("1 Ano"), 365},
        {QStringLiteral("Geral"), -1},
    }};
    return entradas;
}

} // namespace

const QStringList& EntradasFiltroData() {
    static const QStringList textos = [] {
        QStringList t;
        for (const EntradaFiltro& e : Entradas())
            t.append(e.texto);
        return t;
    }();
    return textos;
}

QString DataFiltro(const QString& entrada, const QDateTime& agora) {
    const QString formato = QStringLiteral("yyyy-MM-dd");
    for (const EntradaFiltro& e : Entradas()) {
        if (e.texto != entrada)
            continue;
        // The only negative entry is "Geral" (-1).
        if (e.dias < 0)
            return QDate(1900, 1, 1).toString(formato);
        // date() drops the time of day; for "Ontem" the result is one day before agora's date, and
        // addDays crosses month and year boundaries.
        return agora.date().addDays(-e.dias).toString(formato);
    }
    return agora.date().toString(formato);
}

QString DataFiltroPosicao(int posicao, const QDateTime& agora) {
    const QStringList& textos = EntradasFiltroData();
    // Position -1 or 10 passes an empty text, which matches no entry, so the loop falls through to
    // agora's own date.
    return DataFiltro(posicao >= 0 && posicao < textos.size() ? textos.at(posicao) : QString(),
                      agora);
}

} // namespace zuk
