/*
 * Builds the copy options from this machine's settings, keeping OpcoesCopia's defaults for
 * anything missing or invalid.
 */
#include "OpcoesCopiaRegistro.h"

#include "core/uGlobals.h"

namespace zuk {

namespace {

bool Ligado(const char* nome) {
    const QString valor = LerRegistro(kChaveRegistro, QLatin1String(nome)).trimmed().toUpper();
    return valor == QLatin1String("1") || valor == QLatin1String("S") ||
           valor == QLatin1String("SIM") || valor == QLatin1String("TRUE");
}

} // namespace

OpcoesCopia OpcoesCopiaDoRegistro() {
    OpcoesCopia opcoes;
    opcoes.rapido = Ligado("ModoRapido");
    // PularIguais counts only while ModoRapido is on.
    opcoes.pularIguais = opcoes.rapido && Ligado("PularIguais");
    bool ok = false;
    const int lote =
        LerRegistro(kChaveRegistro, QStringLiteral("TamanhoLote")).trimmed().toInt(&ok);
    // A value that is not a number, or 0, keeps the default batch size.
    if (ok && lote >= 1 && lote <= kTamanhoLoteMaximo)
        opcoes.tamanhoLote = lote;
    return opcoes;
}

} // namespace zuk
