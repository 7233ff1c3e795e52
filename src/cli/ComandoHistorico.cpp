/*
 * Lists the newest runs in the destination's history, up to --limite, with no login. As text it is
 * a table with aligned columns, plus a line for each run's error. As JSON each run also carries
 * its tables, which LerTabelas reads with one more query per run. The exit code is always 0 once
 * the history has been read.
 */
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "execucao/ExecucaoReplicacao.h"
#include "execucao/LeituraHistorico.h"
#include "execucao/TabelasHistorico.h"
#include "HistoricoJson.h"
#include "SessaoCli.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zuk::cli {

namespace {

QString Texto(const std::vector<ExecucaoRegistrada>& execucoes) {
    if (execucoes.empty())
        return QStringLiteral("Nenhuma execução registrada no histórico do banco de destino.\n");
    // Positive widths right-align and negative ones left-align. The header uses the rows' widths
    // so that its titles sit over the columns, e.g. "Execução" right-aligned in 8.
    QString texto = QStringLiteral("%1  %2  %3 %4 %5 %6 %7 %8  %9\n")
                        .arg(QStringLiteral("Execução"), 8)
                        .arg(QStringLiteral("Início"), -16)
                        .arg(QStringLiteral("Situação"), -20)
                        .arg(QStringLiteral("Lidas"), 9)
                        .arg(QStringLiteral("Inseridas"), 9)
                        .arg(QStringLiteral("Atualizadas"), 11)
                        .arg(QStringLiteral("Falhas"), 7)
                        .arg(QStringLiteral("Retidas"), 7)
                        .arg(QStringLiteral("Usuário (programa, máquina)"));
    for (const ExecucaoRegistrada& e : execucoes) {
        // The last call fills %9, %10 and %11 together with the user, program and machine.
        texto += QStringLiteral("%1  %2  %3 %4 %5 %6 %7 %8  %9 (%10, %11)\n")
                     .arg(e.id, 8)
                     .arg(DataHoraLocal(e.inicio), -16)
                     .arg(DescricaoStatus(e.status), -20)
                     .arg(e.lidas, 9)
                     .arg(e.inseridas, 9)
                     .arg(e.atualizadas, 11)
                     .arg(e.falhas, 7)
                     .arg(e.retidas, 7)
                     .arg(e.usuario, e.programa, e.maquina);
        // The marker goes before the final '\n' so that it stays on the run's line. Runs of
        // another type show that type, and fast replications show "[rápido]" plus the number of
        // equal rows when it is above 0.
        if (e.tipo != kTipoReplicacao) // another kind of run: said, so it is not taken for one
            texto.insert(texto.size() - 1, QStringLiteral(" [%1]").arg(e.tipo));
        else if (e.modo.startsWith(QLatin1String("rapido")))
            texto.insert(texto.size() - 1,
                         e.iguais > 0 ? QStringLiteral(" [rápido, %1 iguais]").arg(e.iguais)
                                      : QStringLiteral(" [rápido]"));
        // The run's error goes on its own line, indented under the row.
        if (!e.erro.isEmpty())
            texto += QStringLiteral("          %1\n").arg(e.erro);
    }
    return texto;
}

} // namespace

int ComandoHistorico(const OpcoesCli& opcoes) {
    AbrirDestino(opcoes);
    const std::vector<ExecucaoRegistrada> execucoes = LerExecucoes(ConexaoDestino(), opcoes.limite);
    if (!opcoes.json) {
        Escrever(Texto(execucoes));
        return SaidaConcluida;
    }
    QJsonArray lista;
    // Only the JSON output reads each run's tables.
    for (const ExecucaoRegistrada& e : execucoes)
        lista.append(JsonExecucao(e, LerTabelas(ConexaoDestino(), e.id)));
    Escrever(QJsonDocument(QJsonObject{{"execucoes", lista}}).toJson(QJsonDocument::Indented));
    return SaidaConcluida;
}

} // namespace zuk::cli
