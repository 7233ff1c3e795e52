#pragma once

#include "replication/ConferenciaPlano.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zuk::cli {

// What a check found, and how it ended.
struct RelatorioConferencia {
    const ResultadoConferencia& conferencia;
    QString erro = {}; // the failure that ended the check early; empty when none
    int codigoSaida = 0;
    QString usuario = {};
    QString data = {}; // the filter date used: yyyy-mm-dd, or empty
    QString empresaOficial = {};
    QDateTime inicio = {};
    QDateTime fim = {};
    qint64 execucao = 0; // its number in the destination's history (--registrar); 0: not recorded
};

// "iguais", "diferencas" or "falhou" (a table that could not be compared, or the check ended).
QString StatusConferencia(const RelatorioConferencia& r);

// For people: one line per table (rows of the origin, equal, missing, different, only in the
// destination), the totals, then per table the rows listed, and the outcome in words.
QString TextoConferencia(const RelatorioConferencia& r);
// One JSON object: "tabelas" (per table NomeTabela, ApenasInserir, ApenasAtualizar, chave,
// colunas, lidasOrigem, lidasDestino, iguais, ausentes, naoInseridas, diferentes, soNoDestino
// (null where not looked for), diferencasPorColuna, listaAusentes, listaDiferentes,
// listaSoNoDestino, erro), the totals, "status", "erro", "codigoSaida", "inicio", "fim",
// "segundos", "usuario", "data", "empresaOficial" and "versao".
QByteArray JsonConferencia(const RelatorioConferencia& r);

} // namespace zuk::cli
