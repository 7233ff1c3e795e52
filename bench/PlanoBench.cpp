/*
 * Builds the benchmark's plan and settles each entry's column lists for the baselines that bypass
 * the engine. PlanoCompleto turns every plan switch on and passes the entries to PrepararPlano.
 * ResolverColunas then keeps only the entries that insert or update, taking their columns either
 * from the entry's explicit lists or from the origin's own schema.
 */
#include "PlanoBench.h"

#include "BancoBench.h"
#include "plan/PlanoReplicacao.h"
#include "replication/ListasColunas.h"

namespace zuk::bench {

TListaTabelas PlanoCompleto() {
    EntradasPlano e;
    for (bool* b : {&e.chkbxParametrosCadastrosGeraisReplicar,
                    &e.chkbxParametrosCadastrosGeraisAtualizar,
                    &e.chkbxParametrosCadastrosGeraisNBMNCMReplicar,
                    &e.chkbxParametrosCadastrosGeraisNBMNCMAtualizar,
                    &e.chkbxParametrosInfoContabil,
                    &e.chkbxParametrosCentroCusto,
                    &e.chkbxParametrosClientesReplicar,
                    &e.chkbxParametrosClientesAtualizar,
                    &e.chkbxParametrosClientesRegra,
                    &e.chkbxParametrosProdutosReplicar,
                    &e.chkbxParametrosProdutosAtualizar,
                    &e.chkbxParametrosProdutosCusto,
                    &e.chkbxParametrosProdutosAlmox,
                    &e.chkbxParametrosPrecoReplicar,
                    &e.chkbxParametrosPrecoAtualizar,
                    &e.chkbxParametrosForProdReplicar,
                    &e.chkbxParametrosForProdAtualizar,
                    &e.chkbxParametrosEntrada,
                    &e.chkbxConfigUsuarios,
                    &e.chkbxConfigAcessos,
                    &e.chkbxConfigCentroCusto,
                    &e.chkbxConfigRegraICMS,
                    &e.chkbxConfigAlmox,
                    &e.chkbxConfigVersaoAntiga,
                    &e.chkbxConfigForcaCondicaoPagamento,
                    &e.chkbxConfigForcaRegraComercial})
        *b = true;
    e.EmpresaContingencia = QStringLiteral("002");
    return PrepararPlano(e).tabelas;
}

std::vector<TabelaBench> ResolverColunas(const TListaTabelas& plano, const QString& origem) {
    Banco banco(origem);
    std::vector<TabelaBench> tabelas;
    for (const TItemTabela& item : plano) {
        // An entry that neither inserts nor updates is dropped, so the result can be shorter than
        // the plan.
        if (!item.ApenasInserir && !item.ApenasAtualizar)
            continue;
        TabelaBench t;
        t.item = item;
        // Explicit lists take precedence: when either the original or the updated list is set, the
        // key comes from ChavePrimaria and the schema is not read.
        if (!item.CamposOriginais.isEmpty() || !item.CamposAtualizados.isEmpty()) {
            t.textoColunas = item.CamposOriginais;
            t.colunas = DividirLista(item.CamposOriginais);
            t.atualizadas = DividirLista(item.CamposAtualizados);
            t.chave = DividirLista(item.ChavePrimaria);
        } else {
            const QStringList ignorar = DividirLista(item.CamposIgnorar);
            const QString nome = QString(item.NomeTabela).remove(QStringLiteral("DBA."));
            Comando info(banco,
                         QStringLiteral("SELECT name, pk FROM pragma_table_info('%1')").arg(nome));
            while (info.passo()) {
                const QString coluna = info.texto(0);
                if (CampoIgnorado(coluna, ignorar))
                    continue;
                t.colunas << coluna;
                (info.inteiro(1) > 0 ? t.chave : t.atualizadas) << coluna;
            }
            t.textoColunas = t.colunas.join(QLatin1Char(','));
        }
        tabelas.push_back(t);
    }
    return tabelas;
}

} // namespace zuk::bench
