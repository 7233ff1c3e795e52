/*
 * Turns a plan into zukcli's printed form, as indented JSON or as readable text. JsonPlano and
 * TextoPlano read the same PlanoImpresso. The JSON keeps typed fields and adds, per table, the
 * count statement built from the table name and the plan's date. The helpers above it turn empty
 * texts and a zero run number into null. They also flatten the DesdeUltima explanation, which is
 * written only when the plan carries one.
 */
#include "PlanoJson.h"

#include "LimpezasJson.h"
#include "plan/LimpezasPlano.h"
#include "replication/TextosCopia.h"
#include "replication/uFiltros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

namespace {

// An empty text becomes JSON null rather than "", so a reader can tell a missing value from one
// that was given.
QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

// Zero is taken as no run and printed as null; any other number is kept as it is.
QJsonValue ExecucaoOuNula(qint64 execucao) {
    return execucao ? QJsonValue(execucao) : QJsonValue();
}

// Each table's entry has the same shape as the top level. An invalid date becomes null, so a table
// with no earlier run shows "data": null.
QJsonObject JsonDesdeUltima(const DesdeUltima& d) {
    QJsonArray tabelas;
    for (const SituacaoTabela& s : d.tabelas)
        tabelas.append(QJsonObject{
            {"NomeTabela", s.NomeTabela},
            {"data", TextoOuNulo(s.data.isValid() ? s.data.toString(Qt::ISODate) : QString())},
            {"execucao", ExecucaoOuNula(s.execucao)},
            {"inicio", TextoOuNulo(s.inicio)}});
    return QJsonObject{{"data", TextoOuNulo(d.data)},
                       {"motivo", d.motivo},
                       {"NomeTabela", TextoOuNulo(d.NomeTabela)},
                       {"execucao", ExecucaoOuNula(d.execucao)},
                       {"inicio", TextoOuNulo(d.inicio)},
                       {"tabelas", tabelas}};
}

} // namespace

QByteArray JsonPlano(const PlanoImpresso& p) {
    // "limpeza" keeps its shape: the statements the run will send.
    Limpezas aExecutar;
    // Only entries flagged executar go into "limpeza". All of them, flagged or not, go into
    // "limpezas" below.
    for (const Limpeza& l : p.plano.limpezas)
        if (l.executar)
            aExecutar.push_back(l);
    QJsonArray tabelas;
    // Positions count from 1 in plan order, because ++pos runs before the value is stored.
    int pos = 0;
    for (const TItemTabela& t : p.plano.tabelas)
        tabelas.append(QJsonObject{
            {"pos", ++pos},
            {"NomeTabela", t.NomeTabela},
            {"ApenasInserir", t.ApenasInserir},
            {"ApenasAtualizar", t.ApenasAtualizar},
            {"CamposOriginais", t.CamposOriginais},
            {"CamposAtualizados", t.CamposAtualizados},
            {"ChavePrimaria", t.ChavePrimaria},
            {"CamposIgnorar", t.CamposIgnorar},
            {"SQLContagem", TextoContagemRegistros(t.NomeTabela, DataDoFiltro(p.data))}});
    QJsonObject raiz{{"data", p.data},
                     {"empresaOficial", p.empresaOficial},
                     {"empresaContingencia", p.empresaContingencia},
                     {"limpeza", QJsonArray::fromStringList(TextosLimpezas(aExecutar))},
                     {"limpezas", JsonLimpezas(p.plano.limpezas, false)},
                     {"tabelas", tabelas}};
    // The key is present only when the plan was built with --desde-ultima; otherwise it is left
    // out rather than set to null.
    if (p.desdeUltima)
        raiz.insert(QStringLiteral("desdeUltima"), JsonDesdeUltima(*p.desdeUltima));
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

QString TextoPlano(const PlanoImpresso& p) {
    // An empty date is shown as "(vazia)", so the line never ends blank.
    QString texto = QStringLiteral("Data: %1\nEmpresa oficial: %2\nEmpresa contingência: %3\n")
                        .arg(p.data.isEmpty() ? QStringLiteral("(vazia)") : p.data,
                             p.empresaOficial, p.empresaContingencia);
    if (p.desdeUltima)
        texto += QStringLiteral("Desde a última replicação: %1\n").arg(p.desdeUltima->motivo);
    texto += QStringLiteral("Limpeza no destino (%1), cada uma junto com a cópia da sua tabela:\n")
                 .arg(p.plano.limpezas.size());
    texto += TextoLimpezas(p.plano.limpezas, false);
    texto += QStringLiteral("Tabelas (%1):\n  pos  inserir  atualizar  tabela\n")
                 .arg(p.plano.tabelas.size());
    int pos = 0;
    const auto simNao = [](bool b) { return b ? QStringLiteral("sim") : QStringLiteral("não"); };
    for (const TItemTabela& t : p.plano.tabelas) {
        // A negative width pads on the right. The position is right-aligned in 3 and the flags are
        // left-aligned in 7 and 9, so the row for a first table X that only inserts reads "    1
        // sim      não        X".
        texto += QStringLiteral("  %1  %2  %3  %4\n")
                     .arg(++pos, 3)
                     .arg(simNao(t.ApenasInserir), -7)
                     .arg(simNao(t.ApenasAtualizar), -9)
                     .arg(t.NomeTabela);
        // Each detail line is written only when its field is non-empty, indented under its table's
        // row.
        if (!t.CamposOriginais.isEmpty())
            texto += QStringLiteral("         colunas: %1\n").arg(t.CamposOriginais);
        if (!t.CamposAtualizados.isEmpty())
            texto += QStringLiteral("         atualiza: %1\n").arg(t.CamposAtualizados);
        if (!t.ChavePrimaria.isEmpty())
            texto += QStringLiteral("         chave: %1\n").arg(t.ChavePrimaria);
        if (!t.CamposIgnorar.isEmpty())
            texto += QStringLiteral("         ignora: %1\n").arg(t.CamposIgnorar);
    }
    return texto;
}

} // namespace zuk::cli
