/*
 * Gives a table's comma-separated column lists: the item's own when it names any, otherwise read
 * from the origin's catalogue, where every column not ignored goes into `todas` and also into
 * either the key or the updated columns.
 */
#include "DescobertaColunas.h"

#include "core/uConfiguracao.h"
#include "db/Query.h"
#include "ListasColunas.h"

namespace zuk {

ColunasTabela DescobrirColunas(const QString& NomeTabela, const QStringList& ignorar) {
    db::Query catalogo(ConexaoOrigem(), kSqlCatalogoColunas);
    // The catalogue is asked by the bare name: every "DBA." in it is dropped, matched
    // case-sensitively.
    catalogo.setValue(QStringLiteral("Tabela"),
                      QString(NomeTabela).remove(QStringLiteral("DBA."), Qt::CaseSensitive));
    catalogo.open();
    ColunasTabela colunas;
    for (; !catalogo.eof(); catalogo.next()) {
        const QString nome = catalogo.field(QStringLiteral("column_name")).asString();
        if (CampoIgnorado(nome, ignorar))
            continue;
        colunas.todas += nome + QLatin1Char(',');
        if (catalogo.field(QStringLiteral("pkey")).asString() == QLatin1String("Y"))
            colunas.chave += nome + QLatin1Char(',');
        else
            colunas.atualizadas += nome + QLatin1Char(',');
    }
    // Each list was built with a trailing comma, which is cut; an empty list, such as a table with
    // no key, stays empty.
    for (QString* lista : {&colunas.todas, &colunas.atualizadas, &colunas.chave})
        if (!lista->isEmpty())
            lista->chop(1);
    return colunas;
}

ColunasTabela ColunasDoItem(const TItemTabela& item) {
    // Either explicit list makes the item's lists win, key included, with no catalogue read.
    if (!item.CamposOriginais.isEmpty() || !item.CamposAtualizados.isEmpty())
        return {item.CamposOriginais, item.CamposAtualizados, item.ChavePrimaria};
    return DescobrirColunas(item.NomeTabela, item.CamposIgnorar.isEmpty()
                                                 ? QStringList()
                                                 : DividirLista(item.CamposIgnorar));
}

} // namespace zuk
