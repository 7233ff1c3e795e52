/*
 * Runs a table's creation statement only when TabelaExiste reports the table absent. A database
 * error from that statement is dropped when a second check finds the table, and rethrown
 * otherwise.
 */
#include "CriarTabela.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "replication/VerificacaoPlano.h"

namespace zuk {

void CriarTabelaSeFaltar(db::Connection& conexao, const QString& NomeTabela,
                         const QString& criacao) {
    if (TabelaExiste(conexao, NomeTabela))
        return;
    try {
        db::Query(conexao, criacao).exec();
    } catch (const db::DbError&) {
        if (!TabelaExiste(conexao, NomeTabela)) // another run may have made it
            throw;
    }
}

} // namespace zuk
