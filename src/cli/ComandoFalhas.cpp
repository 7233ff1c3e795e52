/*
 * Lists the failed rows of one replication run in the destination's history, or its retained rows
 * with --retidas. The run is the one given by --execucao or else the newest one that has such
 * rows. LerExecucao and LerFalhas fetch the run and its rows, optionally for one table. The result
 * is written as text or as indented JSON. Each outcome returns exit code 0, apart from an
 * --execucao that is not in the history.
 */
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "execucao/ExecucaoReplicacao.h"
#include "execucao/LeituraHistorico.h"
#include "HistoricoJson.h"
#include "SessaoCli.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zuk::cli {

namespace {

QString Texto(const ExecucaoRegistrada& e, const std::vector<FalhaRegistrada>& falhas,
              bool retidas) {
    // The first two arguments fill %1 with the run's id and %2 %3 with its local start time and
    // status description. The count then fills %4 and the word fills %5.
    QString texto =
        QStringLiteral("Execução %1, iniciada em %2 (%3): %4 %5\n")
            .arg(e.id)
            .arg(DataHoraLocal(e.inicio), DescricaoStatus(e.status))
            .arg(falhas.size())
            .arg(retidas ? QStringLiteral("linha(s) retida(s)") : QStringLiteral("falha(s)"));
    for (const FalhaRegistrada& f : falhas) {
        texto += QStringLiteral("%1 %2: %3\n")
                     .arg(f.NomeTabela, f.operacao,
                          f.detalhe.isEmpty() ? TextoChave(f.chave) : f.detalhe);
        texto += QStringLiteral("    %1\n").arg(f.mensagem);
    }
    return texto;
}

} // namespace

int ComandoFalhas(const OpcoesCli& opcoes) {
    AbrirDestino(opcoes);
    db::Connection& destino = ConexaoDestino();
    // An explicit --execucao wins; otherwise the newest run with failures, or with retained rows
    // under --retidas.
    const std::optional<qint64> id =
        opcoes.execucao ? opcoes.execucao : UltimaExecucaoComFalhas(destino, opcoes.retidas);
    // With --retidas the list is named after what it holds.
    const QString chaveLista =
        opcoes.retidas ? QStringLiteral("retidas") : QStringLiteral("falhas");
    // With no run to show, the JSON still has its shape (null "execucao" and an empty list) and
    // the exit code is 0.
    if (!id) {
        if (opcoes.json)
            Escrever(
                QJsonDocument(QJsonObject{{"execucao", QJsonValue()}, {chaveLista, QJsonArray()}})
                    .toJson(QJsonDocument::Indented));
        else
            Escrever(opcoes.retidas
                         ? QStringLiteral("Nenhuma linha retida registrada no "
                                          "histórico do banco de destino.\n")
                         : QStringLiteral("Nenhuma falha registrada no histórico do banco de "
                                          "destino.\n"));
        return SaidaConcluida;
    }
    const std::optional<ExecucaoRegistrada> execucao = LerExecucao(destino, *id);
    // Only an id given with --execucao can be absent here, and it counts as wrong usage (exit code
    // 2).
    if (!execucao)
        throw FalhaCli(QStringLiteral("A execução %1 não está no histórico do banco de destino; "
                                      "veja as execuções registradas com \"zukcli historico\".")
                           .arg(*id),
                       SaidaUsoErrado);
    const std::vector<FalhaRegistrada> falhas =
        LerFalhas(destino, *id, opcoes.tabela.value_or(QString()).trimmed(), opcoes.retidas);
    if (!opcoes.json) {
        Escrever(Texto(*execucao, falhas, opcoes.retidas));
        return SaidaConcluida;
    }
    QJsonArray lista;
    for (const FalhaRegistrada& f : falhas)
        lista.append(JsonFalha(f));
    // The list's key is "falhas" or "retidas", as chosen above.
    const QJsonObject raiz{{"execucao", execucao->id},
                           {"inicio", execucao->inicio},
                           {"status", execucao->status},
                           {"usuario", execucao->usuario},
                           {chaveLista, lista}};
    Escrever(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
    return SaidaConcluida;
}

} // namespace zuk::cli
