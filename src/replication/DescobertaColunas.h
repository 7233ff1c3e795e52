#pragma once

#include "TItemTabela.h"

#include <QString>
#include <QStringList>

namespace zuk {

// The three comma-separated column lists the copier works with.
struct ColunasTabela {
    QString todas;       // read from the origin and written by an insert, in table order
    QString atualizadas; // written by an update: every non-key column
    QString chave;       // the primary-key columns

    friend bool operator==(const ColunasTabela&, const ColunasTabela&) = default;
};

// The catalogue statement run on the origin; :Tabela is the bare table name.
inline const QString kSqlCatalogoColunas = QStringLiteral(
    "SELECT pkey, COL.column_name FROM SYS.SYSCOLUMN AS COL JOIN SYS.SYSTABLE AS TAB ON "
    "TAB.table_id = COL.table_id WHERE TAB.table_name = :Tabela ORDER BY COL.column_id");

// Reads the columns of `NomeTabela` (every "DBA." removed) from the origin's catalogue, in
// column order, leaving out the names of `ignorar`. Tables of the same bare name under other
// owners contribute their columns too; an unknown table gives three empty lists.
ColunasTabela DescobrirColunas(const QString& NomeTabela, const QStringList& ignorar);

// An entry's lists as the run settles them: given (CamposOriginais or CamposAtualizados set,
// the three taken unchanged) or discovered minus CamposIgnorar.
ColunasTabela ColunasDoItem(const TItemTabela& item);

} // namespace zuk
