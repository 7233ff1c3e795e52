/*
 * Guards a replication plan before anything is written. For every entry with a switch on, it asks
 * the origin catalogue and then the destination catalogue whether the entry's table exists, and
 * stops at the first missing one with an ErroEsquema.
 */
#include "VerificacaoPlano.h"

#include "core/Falhas.h"
#include "core/uConfiguracao.h"
#include "db/Query.h"

#include <utility>

namespace zuk {

bool TabelaExiste(db::Connection& conexao, const QString& NomeTabela) {
    db::Query q(conexao,
                QStringLiteral("SELECT 1 FROM SYS.SYSTABLE WHERE table_name = :table_name"));
    q.setValue(QStringLiteral("table_name"), db::FieldKind::ftString,
               QString(NomeTabela).remove(QStringLiteral("DBA.")));
    q.open();
    return !q.eof();
}

void VerificarTabelasDoPlano(const TListaTabelas& tabelas) {
    for (const TItemTabela& t : tabelas) {
        if (!t.ApenasInserir && !t.ApenasAtualizar)
            continue;
        for (auto [conexao, papel] :
             {std::pair{&ConexaoOrigem(), "de origem"}, std::pair{&ConexaoDestino(), "de destino"}})
            if (!TabelaExiste(*conexao, t.NomeTabela))
                throw ErroEsquema(
                    QStringLiteral("A tabela %1 do plano não existe no banco %2 \"%3\"; nada "
                                   "foi alterado")
                        .arg(t.NomeTabela, QString::fromLatin1(papel),
                             conexao->definition().database));
    }
}

} // namespace zuk
