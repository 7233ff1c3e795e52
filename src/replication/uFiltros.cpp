/*
 * Builds the change filter that limits the origin rows read for a table, and turns the screen's
 * date text into the date that filter takes. MontarFiltro finds the table's entry in a fixed list
 * of templates and picks the day, or returns empty when a missing date means reading the whole
 * table. It then hands the template to Preencher with the quoted company code and day, and
 * Preencher fills the pieces in one left-to-right pass. DataDoFiltro is the step before: an empty
 * text becomes a null date, and any other text must be yyyy-MM-dd.
 */
#include "uFiltros.h"

#include "core/LiteralSQL.h"
#include "core/uGlobals.h"

#include <QLatin1String>

#include <array>

namespace zuk {

namespace {

// One filtered table: its name, whether an empty date reads it whole, and its condition with
// the computed pieces written as {EMPRESA}, {DATA} and {STATUS}. Every blank of the literal
// parts reaches the database as it stands.
struct ModeloFiltro {
    const char* nome;
    // True for tables read whole when no date is given; false for the invoice items, which are
    // then compared with day zero instead.
    bool vazioSemData;
    // Literal SQL holding the three pieces; its literal parts contain no other '{', which
    // Preencher relies on.
    const char* modelo;
};

// Order matters only for the first equal name, and names are all distinct.
const std::array<ModeloFiltro, 14> kModelos = {{
    {"DBA.TBUNICLIFORDADOS", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBUNICLIFOR     WHERE DBA.TBUNICLIFOR.CODIGO = "
     "DBA.TBUNICLIFORDADOS.CODIGO       AND DBA.TBUNICLIFOR.EMPRESA = "
     "{EMPRESA}"
     " AND DBA.TBUNICLIFOR.DATA_ALTERACAO > "
     "{DATA}"
     ")"},
    {"DBA.TBUNICLIFOR", true,
     " AND DATA_ALTERACAO > "
     "{DATA}"},
    {"DBA.TBUNICLIFORCREDITO", true,
     " AND DATA_AUTORIZACAO > "
     "{DATA}"
     " AND DBA.TBUNICLIFORCREDITO.EMPRESA = "
     "{EMPRESA}"},
    {"DBA.TBUNIPFISICA", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBUNICLIFOR     WHERE DBA.TBUNICLIFOR.CODIGO = "
     "DBA.TBUNIPFISICA.CODIGO       AND DBA.TBUNICLIFOR.DATA_ALTERACAO > "
     "{DATA}"
     ")"},
    {"DBA.TBUNIPJURIDICA", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBUNICLIFOR     WHERE DBA.TBUNICLIFOR.CODIGO = "
     "DBA.TBUNIPJURIDICA.CODIGO       AND DBA.TBUNICLIFOR.DATA_ALTERACAO > "
     "{DATA}"
     ")"},
    {"DBA.TBUNICLIFORREGRACOMERCIAL", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBUNICLIFOR     WHERE DBA.TBUNICLIFOR.CODIGO = "
     "DBA.TBUNICLIFORREGRACOMERCIAL.CLIENTE       AND DBA.TBUNICLIFOR.DATA_ALTERACAO > "
     "{DATA}"
     ")"},
    {"DBA.TBESTPRODUTO", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBESTPRODUTODADOSANT  WHERE "
     "DBA.TBESTPRODUTODADOSANT.CODIGO_INT = DBA.TBESTPRODUTO.CODIGO_INT  AND "
     "DBA.TBESTPRODUTODADOSANT.EMPRESA = "
     "{EMPRESA}"
     " AND DBA.TBESTPRODUTODADOSANT.DATAHORA > "
     "{DATA}"
     ")"},
    {"DBA.TBESTPRODUTO_ALMOX", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBESTPRODUTODADOSANT  WHERE "
     "DBA.TBESTPRODUTODADOSANT.CODIGO_INT = DBA.TBESTPRODUTO_ALMOX.PRODUTO  AND "
     "DBA.TBESTPRODUTODADOSANT.EMPRESA = "
     "{EMPRESA}"
     " AND DBA.TBESTPRODUTODADOSANT.DATAHORA > "
     "{DATA}"
     ")"},
    {"DBA.TBESTFOR_PROD", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBESTPRODUTO  WHERE DBA.TBESTPRODUTO.CODIGO_INT = "
     "DBA.TBESTFOR_PROD.PRODUTO  AND DBA.TBESTPRODUTO.EMPRESA = "
     "{EMPRESA}"
     " AND DBA.TBESTPRODUTO.DATA_CADASTRO > "
     "{DATA}"
     ")"
     " AND EXISTS (    SELECT 1    FROM DBA.TBUNICLIFORDADOS    "
     " WHERE DBA.TBUNICLIFORDADOS.CODIGO = DBA.TBESTFOR_PROD.FORNECEDOR      "
     " AND DBA.TBUNICLIFORDADOS.DATA_CADASTRO > "
     "{DATA}"
     ")"},
    {"DBA.TBESTITENSTABELAPRECO", true,
     " AND EXISTS (      SELECT 1      FROM DBA.TBESTPRODUTO      WHERE "
     "DBA.TBESTPRODUTO.CODIGO_INT = DBA.TBESTITENSTABELAPRECO.PRODUTO        AND "
     "DBA.TBESTPRODUTO.EMPRESA = "
     "{EMPRESA}"
     "       AND ( "
     "         DBA.TBESTPRODUTO.DATA_CADASTRO > "
     "{DATA}"
     "         OR "
     "         EXISTS ( "
     "           SELECT 1 "
     "           FROM DBA.TBESTITENSTABELAPRECOVALORESALTERADO  "
     "           WHERE DBA.TBESTITENSTABELAPRECOVALORESALTERADO.ID_PRECOVALORESALTERADO = "
     "DBA.TBESTITENSTABELAPRECO.ID_TABPRECOVALORES "
     "             AND DBA.TBESTITENSTABELAPRECOVALORESALTERADO.DATA_ALTERACAO > "
     "{DATA}"
     "         ) "
     "       ) "
     "   ) "},
    {"DBA.TBESTITENSTABELAPRECOVALORES", true,
     " AND EXISTS (    SELECT 1    FROM DBA.TBESTITENSTABELAPRECO    JOIN DBA.TBESTPRODUTO PRODUTO "
     "     ON PRODUTO.CODIGO_INT = DBA.TBESTITENSTABELAPRECO.PRODUTO     AND PRODUTO.EMPRESA = "
     "{EMPRESA}"
     "   WHERE DBA.TBESTITENSTABELAPRECO.ID_TABPRECOVALORES = "
     "DBA.TBESTITENSTABELAPRECOVALORES.ID_TABPRECOVALORES "
     "     AND ( "
     "       PRODUTO.DATA_CADASTRO > "
     "{DATA}"
     "       OR "
     "       EXISTS ( "
     "         SELECT 1 "
     "         FROM DBA.TBESTITENSTABELAPRECOVALORESALTERADO "
     "         WHERE DBA.TBESTITENSTABELAPRECOVALORESALTERADO.ID_PRECOVALORESALTERADO = "
     "DBA.TBESTITENSTABELAPRECOVALORES.ID_TABPRECOVALORES "
     "           AND DBA.TBESTITENSTABELAPRECOVALORESALTERADO.DATA_ALTERACAO > "
     "{DATA}"
     "       ) "
     "     ) "
     " )"},
    {"DBA.TBESTENTRADA", true,
     " AND DATA_DIGITACAO >= "
     "{DATA}"},
    {"DBA.TBESTITENSENTRADA", false,
     " AND  EXISTS (  SELECT 1  FROM DBA.TBESTENTRADA  WHERE DBA.TBESTENTRADA.EMPRESA = "
     "DBA.TBESTITENSENTRADA.EMPRESA    AND DBA.TBESTENTRADA.FORNECEDOR = "
     "DBA.TBESTITENSENTRADA.FORNECEDOR    AND DBA.TBESTENTRADA.SERIE = DBA.TBESTITENSENTRADA.SERIE "
     "   AND DBA.TBESTENTRADA.NUMERO_NF = DBA.TBESTITENSENTRADA.NUMERO_NF    AND "
     "DBA.TBESTENTRADA.DATA_DIGITACAO >= "
     "{DATA}"
     ")"},
    {"DBA.TBESTITENSENTRADA_DESTINO", false,
     " AND  EXISTS (  SELECT 1  FROM DBA.TBESTENTRADA  WHERE DBA.TBESTENTRADA.EMPRESA = "
     "DBA.TBESTITENSENTRADA.EMPRESA    AND DBA.TBESTENTRADA.FORNECEDOR = "
     "DBA.TBESTITENSENTRADA.FORNECEDOR    AND DBA.TBESTENTRADA.SERIE = DBA.TBESTITENSENTRADA.SERIE "
     "   AND DBA.TBESTENTRADA.NUMERO_NF = DBA.TBESTITENSENTRADA.NUMERO_NF    AND "
     "DBA.TBESTENTRADA.DATA_DIGITACAO >= "
     "{DATA}"
     "   AND DBA.TBESTENTRADA.STATUS = "
     "{STATUS}"
     ")"},
}};

// One pass over the template, so a company code holding "{DATA}" is never read as a piece.
QString Preencher(QLatin1String modelo, const QString& empresa, const QString& data) {
    static const QLatin1String pecaEmpresa("{EMPRESA}"), pecaData("{DATA}"), pecaStatus("{STATUS}");
    // The invoice-items destination test always compares the header's STATUS with the quoted
    // letter C.
    static const QString status = QStringLiteral("'C'");
    QString saida;
    saida.reserve(modelo.size() + 64);
    qsizetype i = 0;
    // Each turn copies the literal text up to the next '{' and then one piece's value, moving i
    // past the piece; only template text is scanned, never the inserted values. For " AND
    // DATA_ALTERACAO > {DATA}", the first turn copies " AND DATA_ALTERACAO > ", finds {DATA} at
    // index 22, appends the quoted day and sets i to 28, the template's end.
    while (i < modelo.size()) {
        const qsizetype abre = modelo.indexOf(QLatin1Char('{'), i);
        // No '{' is left, so the rest is literal and is copied as it stands.
        if (abre < 0) {
            saida += modelo.mid(i);
            break;
        }
        saida += modelo.mid(i, abre - i);
        const QLatin1String resto = modelo.mid(abre);
        if (resto.startsWith(pecaEmpresa)) {
            saida += empresa;
            i = abre + pecaEmpresa.size();
        } else if (resto.startsWith(pecaData)) {
            saida += data;
            i = abre + pecaData.size();
        } else {
            // Every '{' of the templates opens one of the three pieces; the assert checks this in
            // debug builds.
            Q_ASSERT(resto.startsWith(pecaStatus));
            saida += status;
            i = abre + pecaStatus.size();
        }
    }
    return saida;
}

} // namespace

QString MontarFiltro(const QString& NomeTabela, const QDate& data) {
    // Linear search by exact, case-sensitive name; the first match decides, and a name without a
    // template ends with the empty text below.
    for (const ModeloFiltro& m : kModelos) {
        if (NomeTabela != QLatin1String(m.nome))
            continue;
        // A null date on a table with vazioSemData returns the empty filter, so that table is read
        // whole.
        if (!data.isValid() && m.vazioSemData)
            return QString();
        // Date 0 is the day zero of the date-time scale.
        const QDate dia = data.isValid() ? data : QDate(1899, 12, 30);
        // EmpresaOficial is read at each call, so a change of the official company is seen by the
        // next filter built; both values go in already quoted as SQL literals.
        return Preencher(QLatin1String(m.modelo), LiteralSQL(G().EmpresaOficial),
                         LiteralSQL(dia.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    return QString();
}

QString MontarFiltro(const QString& NomeTabela, const QDateTime& data) {
    // Only the day counts: the time of day is dropped, and an invalid date-time becomes a null
    // date, with the same effect as no date.
    return MontarFiltro(NomeTabela, data.isValid() ? data.date() : QDate());
}

} // namespace zuk

#include "core/Falhas.h"

namespace zuk {

// An empty text means no date, so the filters read whole tables or compare with day zero. A text
// with month 13 gives an invalid date from fromString and is refused, so a mistyped day never
// widens the filter to the whole table.
QDate DataDoFiltro(const QString& texto) {
    if (texto.isEmpty())
        return QDate();
    const QDate data = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    if (!data.isValid())
        throw ErroData(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return data;
}

} // namespace zuk
