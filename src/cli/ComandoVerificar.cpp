/*
 * Runs the "verificar" command: a report on both databases, read over read-only connections, with
 * no login. It checks the ERP database on the origin, then reads each side's name, script version
 * and company CGCs with its own queries. It also reports which ZUK items are missing on the
 * origin, whether ValidarBancos finds the two compatible, who holds the destination's lock, and
 * the newest replication in the history. Only compatibility decides the exit code: 0 when
 * compatible, 3 otherwise. The other findings are only reported, as text or JSON.
 */
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/Query.h"
#include "erp/PrepararBanco.h"
#include "erp/ValidacaoBancos.h"
#include "execucao/ExecucaoInterrompida.h"
#include "execucao/ExecucaoReplicacao.h"
#include "execucao/LeituraHistorico.h"
#include "HistoricoJson.h"
#include "SessaoCli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

namespace {

// What the pre-flight checks compare, read with their own statements, for the report.
QString Versao(db::Connection& conexao) {
    // The version of the most recently run script of type 1.
    db::Query q(conexao, QStringLiteral("SELECT TOP 1 VERSAO_APLICATIVO FROM dba.TBGERSCRIPT "
                                        "WHERE TIPO_SCRIPT = 1 ORDER BY DATA_EXECUCAO DESC"));
    q.open();
    // A database with no such script gives an empty version.
    return q.eof() ? QString() : q.field(QStringLiteral("VERSAO_APLICATIVO")).asString();
}

QStringList Empresas(db::Connection& conexao) {
    // Every company row's CGC, in the order the query returns them.
    db::Query q(conexao, QStringLiteral("SELECT * FROM dba.TBGEREMPRESA"));
    QStringList cgcs;
    for (q.open(); !q.eof(); q.next())
        cgcs << q.field(QStringLiteral("CGC")).asString();
    return cgcs;
}

struct Banco {
    QString nome, versao;
    QStringList empresas;
};

Banco LerBanco(db::Connection& conexao) {
    // The name comes from the connection's definition, not from a query.
    return {conexao.definition().database, Versao(conexao), Empresas(conexao)};
}

QString Descrever(const QString& papel, const Banco& b) {
    // Example: Origem: banco "erp", versão "5.1", 2 empresa(s): A, B.
    return QStringLiteral("%1: banco \"%2\", versão \"%3\", %4 empresa(s): %5\n")
        .arg(papel, b.nome, b.versao)
        .arg(b.empresas.size())
        .arg(b.empresas.join(QStringLiteral(", ")));
}

QJsonObject Json(const Banco& b) {
    return {{QStringLiteral("banco"), b.nome},
            {QStringLiteral("versao"), b.versao},
            {QStringLiteral("empresas"), QJsonArray::fromStringList(b.empresas)}};
}

QString DescreverPreparacao(const QList<ItemPreparacao>& itens) {
    QStringList faltam;
    // Only the missing items are named. When none are missing, one sentence says so.
    for (const ItemPreparacao& i : itens)
        if (!i.presente)
            faltam << i.nome;
    if (faltam.isEmpty())
        return QStringLiteral("Tabelas, programas, usuários e acessos do ZUK presentes na "
                              "origem.\n");
    return QStringLiteral("Faltam na origem (o primeiro login os cria): %1.\n")
        .arg(faltam.join(QStringLiteral(", ")));
}

// The newest replication in the destination's history; a history that cannot be read is told
// as such, and does not fail the check.
struct Ultima {
    std::optional<ExecucaoRegistrada> execucao;
    QString erro;
};

Ultima LerUltima() {
    // Any failure while reading becomes text in `erro` with no run, so a broken history never
    // stops the check.
    try {
        return {UltimaReplicacao(ConexaoDestino()), {}};
    } catch (...) {
        return {std::nullopt, MensagemDaFalha(std::current_exception())};
    }
}

QString DescreverUltima(const Ultima& u) {
    // The error is checked first, because an unreadable history also leaves `execucao` empty.
    if (!u.erro.isEmpty())
        return QStringLiteral("Não foi possível ler o histórico do destino: %1\n").arg(u.erro);
    if (!u.execucao)
        return QStringLiteral("Nenhuma replicação registrada no destino.\n");
    const ExecucaoRegistrada& e = *u.execucao;
    return QStringLiteral("Última replicação: execução %1, %2 — %3 (%4 lidas, %5 inseridas, %6 "
                          "atualizadas, %7 falhas)\n")
        .arg(e.id)
        .arg(e.inicio, DescricaoStatus(e.status))
        .arg(e.lidas)
        .arg(e.inseridas)
        .arg(e.atualizadas)
        .arg(e.falhas);
}

} // namespace

// Reads only, so that a monitor can run it against the official database at any time:
// preparing ZUK's tables stays the login's job.
int ComandoVerificar(const OpcoesCli& opcoes, MensagensTerminal& mensagens) {
    AbrirBancos(opcoes, /*somenteLeitura=*/true);
    ConferirBancoErp(ConexaoOrigem());
    const Banco origem = LerBanco(ConexaoOrigem());
    const Banco destino = LerBanco(ConexaoDestino());
    const QList<ItemPreparacao> preparacao = ConferirPreparacao(ConexaoOrigem());
    // The empty callback is passed because there is nothing to refresh here. The result alone sets
    // the exit code below.
    const bool compativeis = ValidarBancos(ConexaoOrigem(), ConexaoDestino(), mensagens, [] {});
    const std::optional<QString> trava = DescreverTravaDestino();
    const Ultima ultima = LerUltima();
    // Missing preparation, a held lock or an unreadable history never change the code.
    const int codigo = compativeis ? SaidaConcluida : SaidaAcessoRecusado;
    if (opcoes.json) {
        QJsonObject itens;
        // Preparation as an object of item name to present or absent.
        for (const ItemPreparacao& i : preparacao)
            itens.insert(i.nome, i.presente);
        const QJsonObject json{
            {QStringLiteral("versao"), VersaoArquivo()},
            {QStringLiteral("origem"), Json(origem)},
            {QStringLiteral("destino"), Json(destino)},
            {QStringLiteral("preparacao"), itens},
            {QStringLiteral("compativeis"), compativeis},
            {QStringLiteral("trava"), trava ? QJsonValue(*trava) : QJsonValue()},
            {QStringLiteral("ultimaReplicacao"),
             ultima.execucao ? QJsonValue(JsonExecucao(*ultima.execucao, {})) : QJsonValue()},
            {QStringLiteral("codigoSaida"), codigo}};
        Escrever(QJsonDocument(json).toJson());
        return codigo;
    }
    Escrever(QStringLiteral("Conexões abertas.\n") + Descrever(QStringLiteral("Origem"), origem) +
             Descrever(QStringLiteral("Destino"), destino) + DescreverPreparacao(preparacao));
    // The compatibility sentence appears only when the databases match.
    if (compativeis)
        Escrever(
            QStringLiteral("Mesma versão e mesmas empresas: os bancos podem ser replicados.\n"));
    // Without a lock, a sentence says that no replication is using the destination.
    Escrever(trava.value_or(QStringLiteral("Nenhuma replicação usa o destino.")) +
             QLatin1Char('\n') + DescreverUltima(ultima));
    return codigo;
}

} // namespace zuk::cli
