/*
 * Entry point of one table's copy: it sets the replication formats, then takes the batch way when
 * `opcoes.rapido` is set and the row-by-row way otherwise.
 */
#include "CopiadorTabela.h"

#include "Copiador.h"
#include "core/uGlobals.h"

namespace zuk {

void CopiarRegistros(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
                     const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
                     ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem,
                     const OpcoesCopia& opcoes) {
    DefinirFormatosReplicacao();
    // With neither inserts nor updates allowed it returns before a Copiador is built, so the
    // origin is never read and `contagem` stays as it came.
    if (!ApenasInserir && !ApenasAtualizar)
        return;
    Copiador copiador(NomeTabela, colunas, atualizadas, chave, ApenasInserir, ApenasAtualizar,
                      elementos, data, contagem, opcoes);
    if (opcoes.rapido)
        copiador.copiarEmLotes();
    else
        copiador.copiarLinhaALinha();
}

} // namespace zuk
