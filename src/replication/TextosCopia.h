#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zuk {

// Line break between the lines of a statement.
inline const QChar kQuebraSql = QLatin1Char('\n');

// The statements of one table's copy, built once per table from its lists; the row values
// travel as parameters named after their columns.
struct TextosCopia {
    QString contagem;   // origin: rows under the change filter
    QString selecao;    // origin: the rows, columns exactly as the list was received
    QString existencia; // destination: is there a row with this key?
    // Invoice items only (empty for other tables): the key alone, without the header's
    // condition, asked after a refused insert.
    QString existenciaChave;
    QString update; // destination: update columns, by key, without double quotes
    QString insert; // destination: every column
};

// `colunas`, `atualizadas` and `chave` are the lists as received; `data` the window's first day
// (null: no date).
TextosCopia MontarTextosCopia(const QString& NomeTabela, const QString& colunas,
                              const QString& atualizadas, const QString& chave, const QDate& data);

// Is there a row with this key? The key columns as parameters named after them.
QString TextoExistenciaChave(const QString& NomeTabela, const QStringList& chave);

// The fast path's existence test of `linhas` rows at once: the key columns, then the `extras`,
// of the destination rows whose key is one of the rows' keys, with the entry items' own
// condition after them, in portable SQL: "K IN (...)" for a key of one column, else each row's
// condition written as the row-by-row test writes one ("K1 = :K1 AND K2 = :K2") and the rows'
// joined by OR (in a balanced tree, so that no database meets a condition nested a thousand
// deep). Row i's value of key column j is the parameter ":L<i>_<j>", the parameters in that order
// (row by row, key by key). Without `condicaoItens`, the key alone (the entry items' header
// aside), as TextosCopia::existenciaChave asks it.
QString TextoExistenciaLote(const QString& NomeTabela, const QStringList& chave,
                            const QStringList& extras, int linhas, const QDate& data,
                            bool condicaoItens = true);

// The count pass's statement for one table.
QString TextoContagemRegistros(const QString& NomeTabela, const QDate& data);

// A check's read of one table, in key order: `colunas` under `filtro` (empty, or a condition
// beginning with " AND", placed after " WHERE 1=1 "), ordered by `chave`. A name that is not
// a plain word goes in double quotes.
QString TextoLeituraOrdenada(const QString& NomeTabela, const QStringList& colunas,
                             const QStringList& chave, const QString& filtro);

} // namespace zuk
