/*
 * Runs the plan-wide check. It picks the entries that insert or update, skipping any entry equal
 * to one already picked, then compares each picked entry in turn through ConferirTabela and folds
 * its counts into ResultadoConferencia. A table's statement failure or ErroZuk becomes that
 * table's erro and the loop goes on; only a connection failure leaves the function.
 */
#include "ConferenciaPlano.h"

#include "db/DbError.h"
#include "uFiltros.h"

#include <algorithm>

namespace zuk {

// Adds one table's counts. A table counts toward tabelasComDiferencas only when it has missing or
// differing rows, because retidas, naoInseridas and soNoDestino stay out of diferencas().
void ResultadoConferencia::somar(const ConferenciaTabela& t) {
    lidasOrigem += t.lidasOrigem;
    lidasDestino += t.lidasDestino;
    iguais += t.iguais;
    ausentes += t.ausentes;
    naoInseridas += t.naoInseridas;
    diferentes += t.diferentes;
    retidas += t.retidas;
    soNoDestino += t.soNoDestino;
    if (t.diferencas() > 0)
        ++tabelasComDiferencas;
    if (!t.erro.isEmpty())
        ++tabelasComErro;
}

void ConferirPlano(const TListaTabelas& tabelas, const QString& data, int mostrar,
                   ResultadoConferencia& resultado,
                   const std::function<void(const TItemTabela&, int, int)>& aoIniciar) {
    DataDoFiltro(data); // a date that is none fails the check, not each table
    std::vector<const TItemTabela*> aConferir;
    for (const TItemTabela& item : tabelas) {
        const bool repetida = std::any_of(aConferir.begin(), aConferir.end(),
                                          [&](const TItemTabela* t) { return *t == item; });
        // An entry with both switches off is skipped. A repeat is found by operator== against the
        // entries already picked, so the first occurrence keeps its plan position.
        if ((item.ApenasInserir || item.ApenasAtualizar) && !repetida)
            aConferir.push_back(&item);
    }
    const int total = static_cast<int>(aConferir.size());
    for (int i = 0; i < total; ++i) {
        const TItemTabela& item = *aConferir[i];
        if (aoIniciar)
            aoIniciar(item, i + 1, total);
        ConferenciaTabela t;
        try {
            t = ConferirTabela(item, data, mostrar);
        } catch (const db::DbError& e) {
            if (e.connectionFailure())
                throw; // the next tables would meet the same wall
            t.erro = e.message();
        } catch (const ErroZuk& e) {
            t.erro = e.mensagem();
        }
        // A table that threw leaves t as default-built, so its name and switches are filled in
        // here for the report.
        if (!t.erro.isEmpty()) {
            t.nomeTabela = item.NomeTabela;
            t.inserir = item.ApenasInserir;
            t.atualizar = item.ApenasAtualizar;
        }
        resultado.tabelas.push_back(t);
        resultado.somar(t);
    }
}

} // namespace zuk
