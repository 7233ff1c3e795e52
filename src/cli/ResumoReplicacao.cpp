/*
 * Turns a replication's Resumo into either a fixed-width text table for people or an indented JSON
 * document. TextoResumo writes a header and one row per table through Linha, with the same column
 * widths in both, then a Total row from the run's own aggregate counts. After that come the timing
 * and the notes that apply: clean-ups, retained rows, the history number, and a status other than
 * Concluida. JsonResumo builds each table's object and the root object with ComContagem, and
 * TextoOuNulo turns empty texts into JSON null.
 */
#include "ResumoReplicacao.h"

#include "core/Formatacao.h"
#include "core/uGlobals.h"
#include "HistoricoJson.h"
#include "LimpezasJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

namespace {

// A negative width left-aligns the name in 44 columns and positive widths right-align the counts,
// matching the header in TextoResumo so the columns line up; a name longer than 44 is not cut and
// pushes the rest of its row right.
QString Linha(const QString& nome, qint64 lidas, qint64 inseridas, qint64 atualizadas,
              qint64 falhas, qint64 retidas, qint64 iguais) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
        .arg(nome, -44)
        .arg(lidas, 9)
        .arg(inseridas, 9)
        .arg(atualizadas, 11)
        .arg(falhas, 7)
        .arg(retidas, 7)
        .arg(iguais, 7);
}

} // namespace

QString TextoResumo(const Resumo& resumo) {
    const ResultadoReplicacao& resultado = resumo.replicacao;
    const double segundos = resumo.segundos;
    QString texto = QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                        .arg(QStringLiteral("Tabela"), -44)
                        .arg(QStringLiteral("Lidas"), 9)
                        .arg(QStringLiteral("Inseridas"), 9)
                        .arg(QStringLiteral("Atualizadas"), 11)
                        .arg(QStringLiteral("Falhas"), 7)
                        .arg(QStringLiteral("Retidas"), 7)
                        .arg(QStringLiteral("Iguais"), 7);
    for (const ContagemTabela& r : resultado.tabelas)
        texto +=
            Linha(r.nomeTabela, r.lidas, r.inseridas, r.atualizadas, r.falhas, r.retidas, r.iguais);
    const ResultadoReplicacao& t = resultado;
    texto += Linha(QStringLiteral("Total"), t.lidas, t.inseridas, t.atualizadas, t.falhas,
                   t.retidas, t.iguais);
    // The rate uses the total rows read, and zero seconds prints 0 instead of dividing by zero;
    // for example, 1000 rows in 2.5 s gives "400".
    texto += QStringLiteral("Tempo: %1 s, %2 linhas por segundo\n")
                 .arg(segundos, 0, 'f', 2)
                 .arg(segundos > 0 ? t.lidas / segundos : 0, 0, 'f', 0);
    // The clean-up block appears only when the run did any clean-up.
    if (!resultado.limpezas.empty())
        texto += QStringLiteral("Limpeza no destino:\n") + TextoLimpezas(resultado.limpezas, true);
    if (t.retidas > 0)
        texto += QStringLiteral("Retidas: %1 linha(s) de itens de notas de entrada que o destino "
                                "já tem sob notas ainda não fechadas (não são falhas)\n")
                     .arg(t.retidas);
    // An execution number of 0 means the run was not recorded, so the hint about the falhas
    // command appears only for a recorded run.
    if (resumo.execucao.execucao > 0)
        texto += QStringLiteral("Histórico: execução %1 (zukcli falhas --execucao %1 mostra as "
                                "linhas recusadas; com --retidas, as retidas)\n")
                     .arg(resumo.execucao.execucao);
    // A concluded run adds no Situação line; otherwise the status is described, followed by ": "
    // and the error when the error text is not empty.
    if (resumo.execucao.status != StatusExecucao::Concluida)
        texto +=
            QStringLiteral("Situação: %1%2\n")
                .arg(DescricaoStatus(resumo.execucao.status),
                     resumo.execucao.erro.isEmpty() ? QString()
                                                    : QStringLiteral(": ") + resumo.execucao.erro);
    return texto;
}

namespace {

// An empty text becomes null, so a JSON reader can tell "none" from a value.
QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

} // namespace

QByteArray JsonResumo(const Resumo& resumo) {
    const ResultadoReplicacao& resultado = resumo.replicacao;
    const ResultadoExecucao& e = resumo.execucao;
    QJsonArray tabelas;
    for (const ContagemTabela& r : resultado.tabelas)
        tabelas.append(ComContagem(r, QJsonObject{{"NomeTabela", r.nomeTabela}}));
    const ResultadoReplicacao& t = resultado;
    const QJsonObject raiz =
        ComContagem(t, QJsonObject{{"tabelas", tabelas},
                                   {"segundos", resumo.segundos},
                                   {"limpezas", JsonLimpezas(t.limpezas, true)},
                                   {"status", TextoStatus(e.status)},
                                   {"erro", TextoOuNulo(e.erro)},
                                   {"codigoSaida", resumo.codigoSaida},
                                   {"inicio", TextoIso8601(e.inicio)},
                                   {"fim", TextoIso8601(e.fim)},
                                   {"usuario", resumo.usuario},
                                   {"data", TextoOuNulo(resumo.data)},
                                   {"versao", VersaoArquivo()},
                                   {"execucao", e.execucao ? QJsonValue(e.execucao) : QJsonValue()},
                                   {"avisos", QJsonArray::fromStringList(e.avisos)}});
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace zuk::cli
