#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zuk {

// The condition that limits the origin rows read for a table to those changed since a day,
// as a text to place right after " WHERE 1=1 " (empty, or beginning with " AND"). A null date
// means "no date": the customer, product, price and invoice-header tables are then read whole,
// while the invoice items (and their destination test "DBA.TBESTITENSENTRADA_DESTINO") are
// compared with the day zero, 1899-12-30. Only the day counts. The official company's code
// comes from EmpresaOficial at each call, quoted with its single quotes doubled. Names are
// compared exactly; any other name gives the empty text.
QString MontarFiltro(const QString& NomeTabela, const QDate& data);
QString MontarFiltro(const QString& NomeTabela, const QDateTime& data);

} // namespace zuk

namespace zuk {

// The date of the replication screen's date field (yyyy-mm-dd) as the filters take it: an
// empty text is "no date" (a null QDate). Any other text that is not such a date is refused
// with an ErroData ("'<text>' não é uma data válida").
QDate DataDoFiltro(const QString& texto);

} // namespace zuk
