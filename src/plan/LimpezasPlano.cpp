/*
 * Turns the configuration's two force boxes into DELETE statements for the contingency company,
 * each tagged with the table it empties so the plan can find that table's entry.
 */
#include "LimpezasPlano.h"

namespace zuk {

namespace {

// Splitting on single blanks, the double blank after FROM yields an empty field. So "DELETE FROM
// DBA.TBESTLIGCONDICAO WHERE" gives DELETE, FROM, an empty field, then DBA.TBESTLIGCONDICAO as
// section 3.
Limpeza NovaLimpeza(const char* texto, const QString& empresa) {
    Limpeza l;
    l.sql = QString::fromLatin1(texto) + empresa;
    // "DELETE FROM  DBA.T WHERE ...": the table is the word after FROM.
    l.NomeTabela = QString::fromLatin1(texto).section(QLatin1Char(' '), 3, 3);
    return l;
}

} // namespace

Limpezas LimpezasDestino(const EntradasPlano& e) {
    const QString empresa = LiteralSQL(e.EmpresaContingencia);
    Limpezas limpezas;
    if (e.chkbxConfigForcaCondicaoPagamento)
        limpezas.push_back(NovaLimpeza(kLimpezaCondicaoPagamento, empresa));
    if (e.chkbxConfigForcaRegraComercial) {
        for (const char* texto : kLimpezasRegraComercial)
            limpezas.push_back(NovaLimpeza(texto, empresa));
    }
    return limpezas;
}

QStringList TextosLimpezas(const Limpezas& limpezas) {
    QStringList textos;
    for (const Limpeza& l : limpezas)
        textos << l.sql;
    return textos;
}

} // namespace zuk
