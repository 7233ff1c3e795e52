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

// The count pass's statement for one table.
QString TextoContagemRegistros(const QString& NomeTabela, const QDate& data);

// A check's read of one table, in key order: `colunas` under `filtro` (empty, or a condition
// beginning with " AND", placed after " WHERE 1=1 "), ordered by `chave`. A name that is not
// a plain word goes in double quotes.
QString TextoLeituraOrdenada(const QString& NomeTabela, const QStringList& colunas,
                             const QStringList& chave, const QString& filtro);

} // namespace zuk
