#pragma once

#include "ConferenciaTabela.h"

#include <functional>
#include <vector>

namespace zuk {

// A check of a whole plan: one result per table compared, in plan order, and the totals.
struct ResultadoConferencia {
    std::vector<ConferenciaTabela> tabelas;
    qint64 lidasOrigem = 0;
    qint64 lidasDestino = 0;
    qint64 iguais = 0;
    qint64 ausentes = 0;
    qint64 naoInseridas = 0;
    qint64 diferentes = 0;
    qint64 retidas = 0;
    qint64 soNoDestino = 0;
    int tabelasComDiferencas = 0;
    int tabelasComErro = 0;

    void somar(const ConferenciaTabela& tabela);
    qint64 diferencas() const { return ausentes + diferentes; }
};

// Compares every entry of `tabelas` with a switch on (a table the plan lists twice alike, once),
// in plan order, adding to `resultado` as it goes. A table that cannot be compared (a statement
// its database refuses, keys out of order) keeps its reason in `erro` and the check goes on
// with the next; a connection that fails ends the check, thrown, with the tables done so far in
// `resultado`. `aoIniciar` hears of each table before it is read (its position and the count).
void ConferirPlano(const TListaTabelas& tabelas, const QString& data, int mostrar,
                   ResultadoConferencia& resultado,
                   const std::function<void(const TItemTabela&, int, int)>& aoIniciar = {});

} // namespace zuk
