#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

namespace zuk {

// How the texts of a key are ordered: folding the ASCII letters, then by code point (a
// case-insensitive collation as the ERP's databases use, SQLite's NOCASE), or by code point
// alone (a binary collation).
enum class OrdemTexto { SemCaixa, Binaria };

// One key of a row: its values in the order of the key columns.
using ValoresChave = std::vector<QVariant>;

// Two values of one key column as an ORDER BY puts them: NULL first, then numbers by value,
// then texts (dates and times as their ISO text) in the given order, then bytes. In a text
// column (`colunaTexto`), bytes that are not valid UTF-8 are a text. Negative, zero or
// positive.
int CompararValorChave(const QVariant& a, const QVariant& b, bool colunaTexto, OrdemTexto ordem);

// Column by column; `colunasTexto` tells which columns are of a text kind.
int CompararChaves(const ValoresChave& a, const ValoresChave& b,
                   const std::vector<bool>& colunasTexto, OrdemTexto ordem);

// A key with a NULL matches no row: "K = NULL" is never true.
bool TemNulo(const ValoresChave& chave);

// "EMPRESA='001', FORNECEDOR=5" : each column with its value as an SQL literal (NULL, a
// number, a quoted text with its quotes doubled, X'..' for bytes).
QString DescreverChave(const QStringList& nomes, const ValoresChave& valores);
// One value as such a literal.
QString LiteralValor(const QVariant& valor);

} // namespace zuk
