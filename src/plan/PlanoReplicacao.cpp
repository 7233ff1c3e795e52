/*
 * Builds a Plano from the inputs in two passes. First each catalogue entry becomes a TItemTabela,
 * with its flags from FlagsCondicao and its columns from DefinirColunas. Then the clean-ups from
 * LimpezasDestino are marked by looking up their tables among those items. MarcarLimpezas needs
 * the finished table list, so it must run after the loop.
 */
#include "PlanoReplicacao.h"

#include "CatalogoPlano.h"
#include "CondicoesPlano.h"
#include "LimpezasPlano.h"

#include <algorithm>

namespace zuk {

namespace {

void DefinirListas(TItemTabela& item, const ListasFixas& listas) {
    item.CamposOriginais = QString::fromLatin1(listas.CamposOriginais);
    item.CamposAtualizados = QString::fromLatin1(listas.CamposAtualizados);
    item.ChavePrimaria = QString::fromLatin1(listas.ChavePrimaria);
}

void DefinirColunas(TItemTabela& item, Colunas colunas, const EntradasPlano& e) {
    switch (colunas) {
    case Colunas::Descobertas:
        break;
    case Colunas::ListasSenha:
        DefinirListas(item, kListasSenha);
        break;
    case Colunas::ListasCondicaoPagto:
        // Older ERP databases lack some of the newer columns: name the ones they have.
        if (e.chkbxConfigVersaoAntiga)
            DefinirListas(item, kListasCondicaoPagtoVersaoAntiga);
        break;
    case Colunas::ListasMarca:
        DefinirListas(item, kListasMarca);
        break;
    case Colunas::ListasTransportadora:
        DefinirListas(item, kListasTransportadora);
        break;
    case Colunas::IgnorarProduto:
        item.CamposIgnorar = QString::fromLatin1(
            e.chkbxParametrosProdutosCusto ? kIgnorarProdutoComCusto : kIgnorarProdutoSemCusto);
        break;
    case Colunas::ListasProdutoAlmox:
        DefinirListas(item, e.chkbxParametrosProdutosAlmox ? kListasProdutoAlmoxComEstoque
                                                           : kListasProdutoAlmoxSemEstoque);
        break;
    }
}

// A clean-up runs only in a plan that inserts into its table: otherwise nothing would put the
// deleted rows back.
void MarcarLimpezas(Plano& plano) {
    for (Limpeza& l : plano.limpezas) {
        const auto entrada =
            std::find_if(plano.tabelas.begin(), plano.tabelas.end(),
                         [&](const TItemTabela& t) { return t.NomeTabela == l.NomeTabela; });
        // Matching is by exact table name, and the first item with that name decides. For example,
        // with chkbxConfigForcaRegraComercial on but the general insert switch off, the five
        // commercial-rule items (all Condicao::Geral) have ApenasInserir false. All five deletes
        // are then skipped, each with a reason.
        l.executar = entrada != plano.tabelas.end() && entrada->ApenasInserir;
        if (!l.executar)
            l.motivo = QStringLiteral("ignorada: o plano não insere linhas em %1, então as "
                                      "linhas apagadas não voltariam")
                           .arg(l.NomeTabela);
    }
}

} // namespace

Plano PrepararPlano(const EntradasPlano& e) {
    Plano plano;
    // The items keep catalogue order, which is the copy order.
    plano.tabelas.reserve(kCatalogoPlano.size());
    for (const EntradaCatalogo& entrada : kCatalogoPlano) {
        TItemTabela item;
        item.NomeTabela = QString::fromLatin1(entrada.NomeTabela);
        const FlagsPlano flags = FlagsCondicao(entrada.condicao, e);
        item.ApenasInserir = flags.ApenasInserir;
        item.ApenasAtualizar = flags.ApenasAtualizar;
        DefinirColunas(item, entrada.colunas, e);
        plano.tabelas.push_back(std::move(item));
    }
    plano.limpezas = LimpezasDestino(e);
    MarcarLimpezas(plano);
    return plano;
}

} // namespace zuk
