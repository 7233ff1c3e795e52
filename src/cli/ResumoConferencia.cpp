/*
 * Renders a check's report for zukcli, as fixed-width text or as indented JSON. TextoConferencia
 * prints one row per table and a Total. It then adds each table's details, the timing, one result
 * line and the history number when the check was recorded. JsonConferencia gives the same counts
 * per table through TabelaJson, and its status comes from StatusConferencia. Listed rows' keys go
 * through ValorJson, so numbers and booleans stay typed in JSON.
 */
#include "ResumoConferencia.h"

#include "core/Formatacao.h"
#include "core/uGlobals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

namespace {

// Milliseconds between start and end, as seconds: 1500 ms gives 1.5.
double Segundos(const RelatorioConferencia& r) {
    return r.inicio.msecsTo(r.fim) / 1000.0;
}

// The widths match the header in TextoConferencia: the name is left-aligned in 46, then the counts
// are right-aligned in 9, 9, 9, 10 and 13, so the columns line up.
QString Linha(const QString& nome, qint64 origem, qint64 iguais, qint64 ausentes, qint64 diferentes,
              const QString& soNoDestino) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(nome, -46)
        .arg(origem, 9)
        .arg(iguais, 9)
        .arg(ausentes, 9)
        .arg(diferentes, 10)
        .arg(soNoDestino, 13);
}

// Lists each shown row by its described key, with its differing columns in parentheses. Rows
// counted but not listed become one tail line: a total of 25 with 10 listed adds "... e mais 15".
QString Listadas(const std::vector<LinhaListada>& linhas, qint64 total, const QString& rotulo,
                 const QStringList& chave) {
    QString texto;
    for (const LinhaListada& l : linhas) {
        texto += QStringLiteral("  %1: %2").arg(rotulo, DescreverChave(chave, l.chave));
        if (!l.colunas.isEmpty())
            texto += QStringLiteral(" (%1)").arg(l.colunas.join(QStringLiteral(", ")));
        texto += QLatin1Char('\n');
    }
    if (total > qint64(linhas.size()))
        texto += QStringLiteral("  ... e mais %1\n").arg(total - qint64(linhas.size()));
    return texto;
}

// Per column, how many rows differ in it: "NOME: 2, FOTO: 1".
QString PorColuna(const ConferenciaTabela& t) {
    // diferencasPorColuna is read by the same index as colunas. Columns with no difference are
    // skipped, and if there are none the text is empty.
    QStringList partes;
    for (qsizetype j = 0; j < t.colunas.size(); ++j)
        if (t.diferencasPorColuna[size_t(j)] > 0)
            partes << QStringLiteral("%1: %2").arg(t.colunas[j]).arg(t.diferencasPorColuna[j]);
    return partes.join(QStringLiteral(", "));
}

// A failed table gets only its error line. Otherwise each kind with a nonzero count adds a header
// and its listing, so a matching table adds nothing.
QString Detalhes(const ConferenciaTabela& t) {
    if (!t.erro.isEmpty())
        return QStringLiteral("%1: não foi conferida: %2\n").arg(t.nomeTabela, t.erro);
    QString texto;
    if (t.ausentes > 0)
        texto += QStringLiteral("%1: %2 linha(s) da origem ausente(s) no destino\n")
                     .arg(t.nomeTabela)
                     .arg(t.ausentes) +
                 Listadas(t.listaAusentes, t.ausentes, QStringLiteral("ausente"), t.chave);
    if (t.diferentes > 0)
        texto += QStringLiteral("%1: %2 linha(s) diferente(s) (%3)\n")
                     .arg(t.nomeTabela)
                     .arg(t.diferentes)
                     .arg(PorColuna(t)) +
                 Listadas(t.listaDiferentes, t.diferentes, QStringLiteral("diferente"), t.chave);
    if (t.soNoDestino > 0)
        texto +=
            QStringLiteral("%1: %2 linha(s) só no destino (o ZUK não apaga linhas)\n")
                .arg(t.nomeTabela)
                .arg(t.soNoDestino) +
            Listadas(t.listaSoNoDestino, t.soNoDestino, QStringLiteral("só no destino"), t.chave);
    // Retained and not-inserted rows are explained by count only and are not listed.
    if (t.retidas > 0)
        texto += QStringLiteral("%1: %2 linha(s) retida(s): o destino já as tem sob notas ainda "
                                "não fechadas, e a replicação não as grava (não são "
                                "diferenças)\n")
                     .arg(t.nomeTabela)
                     .arg(t.retidas);
    if (t.naoInseridas > 0)
        texto += QStringLiteral("%1: %2 linha(s) da origem faltam no destino, mas o plano não "
                                "insere nesta tabela\n")
                     .arg(t.nomeTabela)
                     .arg(t.naoInseridas);
    return texto;
}

QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

// A null value becomes JSON null, and the integer kinds go through toLongLong so they print as
// JSON numbers. Any type not named here is written as the text that LiteralValor gives.
QJsonValue ValorJson(const QVariant& v) {
    if (v.isNull())
        return QJsonValue();
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool();
    default:
        return LiteralValor(v); // bytes as X'..', dates as their quoted text
    }
}

// Names and values are paired by position: the value at index i is stored under the column name at
// index i.
QJsonObject ChaveJson(const QStringList& nomes, const ValoresChave& valores) {
    QJsonObject chave;
    for (size_t i = 0; i < valores.size(); ++i)
        chave.insert(nomes[qsizetype(i)], ValorJson(valores[i]));
    return chave;
}

// Different rows carry their differing columns, so each becomes an object with "chave" and
// "colunas". Absent and destination-only rows are just the key object.
QJsonArray ListaJson(const std::vector<LinhaListada>& linhas, const QStringList& chave,
                     bool comColunas) {
    QJsonArray lista;
    for (const LinhaListada& l : linhas) {
        if (comColunas)
            lista.append(QJsonObject{{"chave", ChaveJson(chave, l.chave)},
                                     {"colunas", QJsonArray::fromStringList(l.colunas)}});
        else
            lista.append(ChaveJson(chave, l.chave));
    }
    return lista;
}

// soNoDestino is null when the table did not check extra destination rows, which tells "not
// checked" apart from zero.
QJsonObject TabelaJson(const ConferenciaTabela& t) {
    QJsonObject porColuna;
    for (qsizetype j = 0; j < t.colunas.size(); ++j)
        if (t.diferencasPorColuna[size_t(j)] > 0)
            porColuna.insert(t.colunas[j], t.diferencasPorColuna[size_t(j)]);
    return QJsonObject{
        {"NomeTabela", t.nomeTabela},
        {"ApenasInserir", t.inserir},
        {"ApenasAtualizar", t.atualizar},
        {"chave", QJsonArray::fromStringList(t.chave)},
        {"colunas", QJsonArray::fromStringList(t.colunas)},
        {"lidasOrigem", t.lidasOrigem},
        {"lidasDestino", t.lidasDestino},
        {"iguais", t.iguais},
        {"ausentes", t.ausentes},
        {"naoInseridas", t.naoInseridas},
        {"diferentes", t.diferentes},
        {"retidas", t.retidas},
        {"soNoDestino", t.conferirSobras ? QJsonValue(t.soNoDestino) : QJsonValue()},
        {"diferencasPorColuna", porColuna},
        {"listaAusentes", ListaJson(t.listaAusentes, t.chave, false)},
        {"listaDiferentes", ListaJson(t.listaDiferentes, t.chave, true)},
        {"listaSoNoDestino", ListaJson(t.listaSoNoDestino, t.chave, false)},
        {"erro", TextoOuNulo(t.erro)},
    };
}

} // namespace

// An error on the run or on any table gives "falhou" even when differences were also found.
// Otherwise any difference gives "diferencas".
QString StatusConferencia(const RelatorioConferencia& r) {
    if (!r.erro.isEmpty() || r.conferencia.tabelasComErro > 0)
        return QStringLiteral("falhou");
    return r.conferencia.diferencas() > 0 ? QStringLiteral("diferencas") : QStringLiteral("iguais");
}

QString TextoConferencia(const RelatorioConferencia& r) {
    const ResultadoConferencia& c = r.conferencia;
    QString texto =
        QStringLiteral("Data: %1\nEmpresa oficial: %2\n")
            .arg(r.data.isEmpty() ? QStringLiteral("(vazia)") : r.data, r.empresaOficial);
    texto += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                 .arg(QStringLiteral("Tabela"), -46)
                 .arg(QStringLiteral("Origem"), 9)
                 .arg(QStringLiteral("Iguais"), 9)
                 .arg(QStringLiteral("Ausentes"), 9)
                 .arg(QStringLiteral("Diferentes"), 10)
                 .arg(QStringLiteral("Só no destino"), 13);
    for (const ConferenciaTabela& t : c.tabelas) {
        // A failed table gets a row that points to its details below, with no counts.
        if (!t.erro.isEmpty()) {
            texto += QStringLiteral("%1 %2\n")
                         .arg(t.nomeTabela, -46)
                         .arg(QStringLiteral("não conferida (abaixo)"));
            continue;
        }
        // "-" marks a table whose extra destination rows were not checked; the Total always prints
        // a number.
        texto += Linha(t.nomeTabela, t.lidasOrigem, t.iguais, t.ausentes, t.diferentes,
                       t.conferirSobras ? QString::number(t.soNoDestino) : QStringLiteral("-"));
    }
    texto += Linha(QStringLiteral("Total"), c.lidasOrigem, c.iguais, c.ausentes, c.diferentes,
                   QString::number(c.soNoDestino));
    for (const ConferenciaTabela& t : c.tabelas)
        texto += Detalhes(t);
    const double segundos = Segundos(r);
    // The rate is origin rows over the whole check's time; a zero duration prints 0.
    texto += QStringLiteral("Tempo: %1 s, %2 linhas da origem por segundo\n")
                 .arg(segundos, 0, 'f', 2)
                 .arg(segundos > 0 ? c.lidasOrigem / segundos : 0, 0, 'f', 0);
    const int tabelas = static_cast<int>(c.tabelas.size());
    // An error that stopped the check wins, then differences, then the all-equal line. The
    // all-equal line needs every table checked, so with failed tables and no differences only the
    // count of unchecked tables is written.
    if (!r.erro.isEmpty())
        texto += QStringLiteral("Resultado: a conferência parou depois de %1 tabela(s): %2\n")
                     .arg(tabelas)
                     .arg(r.erro);
    else if (c.diferencas() > 0)
        texto += QStringLiteral("Resultado: diferenças em %1 de %2 tabela(s): %3 linha(s) "
                                "ausente(s), %4 diferente(s).\n")
                     .arg(c.tabelasComDiferencas)
                     .arg(tabelas)
                     .arg(c.ausentes)
                     .arg(c.diferentes);
    else if (c.tabelasComErro == 0)
        texto += QStringLiteral("Resultado: o destino confere com a origem nas %1 tabela(s) do "
                                "plano.\n")
                     .arg(tabelas);
    if (c.tabelasComErro > 0)
        texto += QStringLiteral("%1 tabela(s) não puderam ser conferidas.\n").arg(c.tabelasComErro);
    // The history line appears only when the check was recorded and got a positive number.
    if (r.execucao > 0)
        texto += QStringLiteral("Histórico: conferência %1\n").arg(r.execucao);
    return texto;
}

QByteArray JsonConferencia(const RelatorioConferencia& r) {
    const ResultadoConferencia& c = r.conferencia;
    QJsonArray tabelas;
    for (const ConferenciaTabela& t : c.tabelas)
        tabelas.append(TabelaJson(t));
    // "execucao" is null when the check was not recorded, since its number is then 0.
    const QJsonObject raiz{{"tabelas", tabelas},
                           {"lidasOrigem", c.lidasOrigem},
                           {"lidasDestino", c.lidasDestino},
                           {"iguais", c.iguais},
                           {"ausentes", c.ausentes},
                           {"naoInseridas", c.naoInseridas},
                           {"diferentes", c.diferentes},
                           {"retidas", c.retidas},
                           {"soNoDestino", c.soNoDestino},
                           {"tabelasComDiferencas", c.tabelasComDiferencas},
                           {"tabelasComErro", c.tabelasComErro},
                           {"status", StatusConferencia(r)},
                           {"erro", TextoOuNulo(r.erro)},
                           {"codigoSaida", r.codigoSaida},
                           {"inicio", TextoIso8601(r.inicio)},
                           {"fim", TextoIso8601(r.fim)},
                           {"segundos", Segundos(r)},
                           {"usuario", r.usuario},
                           {"data", TextoOuNulo(r.data)},
                           {"empresaOficial", r.empresaOficial},
                           {"versao", VersaoArquivo()},
                           {"execucao", r.execucao ? QJsonValue(r.execucao) : QJsonValue()}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace zuk::cli
