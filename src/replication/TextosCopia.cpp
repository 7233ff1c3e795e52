/*
 * Builds the SQL texts for a table's copy and check from the plan's column lists. Modelo fills
 * "%s" markers in order. NomeNoComando quotes any name that is not a plain word. The existence
 * tests take key values as named parameters. The origin's queries put MontarFiltro's change filter
 * after " WHERE 1=1 ". The entry items' table also gets a condition built under its _DESTINO name.
 */
#include "TextosCopia.h"

#include "ListasColunas.h"
#include "uFiltros.h"

#include <QRegularExpression>

#include <initializer_list>

namespace zuk {

namespace {

// Fills the "%s" of a statement template in order, as the statement texts are written.
QString Modelo(const char* modelo, std::initializer_list<QString> valores) {
    // Markers are searched in the template only, so a value that holds "%s" is never re-scanned.
    // The loop stops at the first missing marker or the last value: extra values are dropped and
    // unused markers stay, e.g. ("%s = :%s", {A}) gives "A = :%s".
    const QString texto = QString::fromLatin1(modelo);
    QString saida;
    auto valor = valores.begin();
    qsizetype i = 0;
    for (;;) {
        const qsizetype marca = texto.indexOf(QLatin1String("%s"), i);
        if (marca < 0 || valor == valores.end())
            break;
        saida += QStringView(texto).mid(i, marca - i);
        saida += *valor++;
        i = marca + 2;
    }
    saida += QStringView(texto).mid(i);
    return saida;
}

// "A = :A" for each name, joined.
QString Atribuicoes(const QStringList& nomes, const QString& juncao) {
    QStringList pecas;
    for (const QString& nome : nomes)
        pecas << Modelo("%s = :%s", {nome, nome});
    return pecas.join(juncao);
}

// A column name as a statement may hold it: a plain word as it is, anything else quoted.
QString NomeNoComando(const QString& nome) {
    // A plain word is a letter or underscore, then letters, digits, _, $, # or @. Anything else is
    // quoted with inner quotes doubled, so DATA EMISSAO becomes "DATA EMISSAO".
    static const QRegularExpression kPalavra(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#@]*$"));
    if (kPalavra.match(nome).hasMatch())
        return nome;
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString Nomes(const QStringList& nomes) {
    QStringList pecas;
    for (const QString& nome : nomes)
        pecas << NomeNoComando(nome);
    return pecas.join(QStringLiteral(", "));
}

// Rows [de, ate) of the batch joined by OR, halving: a depth of log2 of the batch.
void CondicoesLote(const QStringList& chave, int de, int ate, QString& texto) {
    // A leaf is one row's condition, its key columns joined by AND. Row 3 of key (A,B) gives "(A =
    // :L3_0 AND B = :L3_1)".
    if (ate - de == 1) {
        texto += QLatin1Char('(');
        for (int j = 0; j < chave.size(); ++j) {
            if (j > 0)
                texto += QStringLiteral(" AND ");
            texto += NomeNoComando(chave[j]) + QStringLiteral(" = :L%1_%2").arg(de).arg(j);
        }
        texto += QLatin1Char(')');
        return;
    }
    // Expects ate > de. Rows [0,3) split into [0,1) and [1,3), which splits again, giving "((row0)
    // OR ((row1) OR (row2)))".
    const int meio = de + (ate - de) / 2;
    texto += QLatin1Char('(');
    CondicoesLote(chave, de, meio, texto);
    texto += QStringLiteral(" OR ");
    CondicoesLote(chave, meio, ate, texto);
    texto += QLatin1Char(')');
}

} // namespace

QString TextoExistenciaLote(const QString& NomeTabela, const QStringList& chave,
                            const QStringList& extras, int linhas, const QDate& data,
                            bool condicaoItens) {
    QString condicao;
    // A one-column key uses IN with one parameter per row: 3 rows give "K IN (:L0_0, :L1_0,
    // :L2_0)". The _0 suffix keeps the names the same as for a wider key.
    if (chave.size() == 1) {
        QStringList marcas;
        for (int i = 0; i < linhas; ++i)
            marcas << QStringLiteral(":L%1_0").arg(i);
        condicao = NomeNoComando(chave.front()) + QStringLiteral(" IN (") +
                   marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        CondicoesLote(chave, 0, linhas, condicao);
    }
    // The key columns come first in the select list, then the extras, each quoted if needed.
    QString texto =
        Modelo("SELECT %s FROM %s WHERE %s", {Nomes(chave + extras), NomeTabela, condicao});
    // The header condition goes on its own line after the WHERE. It is built by MontarFiltro under
    // the table name suffixed _DESTINO.
    if (condicaoItens && NomeTabela == QLatin1String("DBA.TBESTITENSENTRADA"))
        texto += kQuebraSql + MontarFiltro(QStringLiteral("DBA.TBESTITENSENTRADA_DESTINO"), data);
    return texto;
}

TextosCopia MontarTextosCopia(const QString& NomeTabela, const QString& colunas,
                              const QString& atualizadas, const QString& chave, const QDate& data) {
    const QString filtro = MontarFiltro(NomeTabela, data);
    const QStringList nomes = DividirLista(colunas);
    const QString condicaoChave = Atribuicoes(DividirLista(chave), QStringLiteral(" AND "));
    // Insert parameters are the split names with ':' in front. DividirLista has already removed
    // any quotes.
    QStringList marcadores;
    for (const QString& nome : nomes)
        marcadores << QLatin1Char(':') + nome;

    TextosCopia t;
    // The filter follows " WHERE 1=1 ", so an empty filter leaves every row counted.
    t.contagem = Modelo("SELECT COUNT(*) AS Total FROM  %s ", {NomeTabela}) +
                 QStringLiteral(" WHERE 1=1 ") + Modelo(" %s  ", {filtro});
    // selecao uses `colunas` exactly as received, so names keep whatever quoting the list had. The
    // insert uses the split names instead.
    t.selecao = Modelo("SELECT %s FROM %s ", {colunas, NomeTabela}) +
                QStringLiteral(" WHERE 1=1 ") + Modelo(" %s", {filtro});
    t.existencia = TextoExistenciaChave(NomeTabela, DividirLista(chave));
    // An entry item counts as present only under a header the destination already took in.
    if (NomeTabela == QLatin1String("DBA.TBESTITENSENTRADA")) {
        t.existenciaChave = t.existencia;
        t.existencia +=
            kQuebraSql + MontarFiltro(QStringLiteral("DBA.TBESTITENSENTRADA_DESTINO"), data);
    }
    // Example: atualizadas "VALOR, PESO" with key K gives "UPDATE T SET VALOR = :VALOR,PESO =
    // :PESO WHERE K = :K". Quotes are then removed from the whole statement.
    t.update = Modelo("UPDATE %s SET %s WHERE %s",
                      {NomeTabela, Atribuicoes(DividirLista(atualizadas), QStringLiteral(",")),
                       condicaoChave})
                   .remove(QLatin1Char('"'));
    // Column names and ":name" markers are in the same order and joined by "," with no space: "A,
    // B" gives "(A,B) VALUES (:A,:B)".
    t.insert = Modelo("INSERT INTO %s (%s) VALUES (%s)", {NomeTabela, nomes.join(QLatin1Char(',')),
                                                          marcadores.join(QLatin1Char(','))});
    return t;
}

QString TextoExistenciaChave(const QString& NomeTabela, const QStringList& chave) {
    // MontarTextosCopia uses this for existencia too, so both existence tests name their
    // parameters after the key columns.
    return Modelo("SELECT COUNT(*) AS Total FROM %s WHERE %s",
                  {NomeTabela, Atribuicoes(chave, QStringLiteral(" AND "))});
}

QString TextoContagemRegistros(const QString& NomeTabela, const QDate& data) {
    // Same text as MontarTextosCopia's contagem, except for one space after FROM where that one
    // has two.
    return Modelo("SELECT COUNT(*) AS Total FROM %s ", {NomeTabela}) +
           QStringLiteral(" WHERE 1=1 ") + Modelo(" %s  ", {MontarFiltro(NomeTabela, data)});
}

QString TextoLeituraOrdenada(const QString& NomeTabela, const QStringList& colunas,
                             const QStringList& chave, const QString& filtro) {
    // Unlike selecao, columns and key pass through NomeNoComando here, so a name with blanks is
    // quoted.
    return Modelo("SELECT %s FROM %s ", {Nomes(colunas), NomeTabela}) +
           QStringLiteral(" WHERE 1=1 ") + Modelo(" %s ORDER BY %s", {filtro, Nomes(chave)});
}

} // namespace zuk
