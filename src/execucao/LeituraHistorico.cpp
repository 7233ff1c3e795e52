/*
 * Reads the run history from the destination's three history tables into plain records, writing
 * nothing. Each entry point first checks HistoricoExiste and answers empty when any table is
 * missing. Run rows go through Execucoes, which binds parameters through a callback and reads each
 * row with LerLinhaExecucao. ConferirEmAndamento then shows as interrupted any run still under way
 * whose lock is not held by a live holder; that change exists only in the returned records.
 * Newest-first order uses INICIOUTC, with ID breaking ties.
 */
#include "LeituraHistorico.h"

#include "db/Query.h"
#include "ExecucaoReplicacao.h"
#include "replication/ObservadorReplicacao.h"
#include "TabelasHistorico.h"
#include "TravaDestino.h"

#include <QDateTime>

#include <functional>

namespace zuk {

namespace {

using db::FieldKind;

// Shared by every run query, so LerLinhaExecucao finds by name each column it reads; PROCESSO and
// INICIOUTC are not selected.
const QString kColunasExecucao = QStringLiteral(
    "ID, TIPO, INICIO, FIM, MAQUINA, USUARIOSISTEMA, USUARIO, PROGRAMA, DATAFILTRO, MODO, "
    "STATUS, LIDAS, INSERIDAS, ATUALIZADAS, FALHAS, RETIDAS, IGUAIS, LIMPEZAS, ERRO, VERSAO, "
    "TRAVA");

QString Texto(const db::Query& q, const char* coluna) {
    return q.field(QLatin1String(coluna)).asString();
}

qint64 Numero(const db::Query& q, const char* coluna) {
    return q.field(QLatin1String(coluna)).asLargeInt();
}

// The row counts, in columns of the same names in both tables.
void LerContagem(const db::Query& q, ContagemLinhas& c) {
    c.lidas = Numero(q, "LIDAS");
    c.inseridas = Numero(q, "INSERIDAS");
    c.atualizadas = Numero(q, "ATUALIZADAS");
    c.falhas = Numero(q, "FALHAS");
    c.retidas = Numero(q, "RETIDAS");
    c.iguais = Numero(q, "IGUAIS");
}

ExecucaoRegistrada LerLinhaExecucao(const db::Query& q) {
    ExecucaoRegistrada e;
    e.id = Numero(q, "ID");
    e.tipo = Texto(q, "TIPO");
    e.inicio = Texto(q, "INICIO");
    e.fim = Texto(q, "FIM");
    e.maquina = Texto(q, "MAQUINA");
    e.usuarioSistema = Texto(q, "USUARIOSISTEMA");
    e.usuario = Texto(q, "USUARIO");
    e.programa = Texto(q, "PROGRAMA");
    e.dataFiltro = Texto(q, "DATAFILTRO");
    e.modo = Texto(q, "MODO");
    e.status = Texto(q, "STATUS");
    LerContagem(q, e);
    e.limpezas = static_cast<int>(Numero(q, "LIMPEZAS"));
    e.erro = Texto(q, "ERRO");
    e.versao = Texto(q, "VERSAO");
    e.trava = Texto(q, "TRAVA");
    return e;
}

// A run "em_andamento" is under way only while a live holder keeps its lock.
void ConferirEmAndamento(db::Connection& conexao, std::vector<ExecucaoRegistrada>& execucoes) {
    // Outer optional empty: the lock has not been read yet; inner empty: there is no lock row. The
    // lock is read at most once per call, and not at all when no run needs it.
    std::optional<std::optional<TitularTrava>> trava; // read once, when needed
    for (ExecucaoRegistrada& e : execucoes) {
        // Only runs still under way that recorded a lock token are judged; a run without a token
        // keeps its status.
        if (e.status != kStatusEmAndamento || e.trava.isEmpty())
            continue;
        if (!trava)
            trava = LerTrava(conexao);
        const std::optional<TitularTrava>& t = *trava;
        // A run stays under way only when the current lock row carries its token and that holder
        // is alive now; a different token means the lock passed to another run.
        if (t && t->token == e.trava && t->vivo(QDateTime::currentSecsSinceEpoch()))
            continue;
        // Changes only the returned record, nothing in the database; an error text already present
        // is kept.
        e.status = TextoStatus(StatusExecucao::Interrompida);
        if (e.erro.isEmpty())
            e.erro = QStringLiteral("A execução terminou sem registrar o seu fim.");
    }
}

// ligar binds the query's parameters before it opens; the default binds none, for queries without
// parameters.
std::vector<ExecucaoRegistrada> Execucoes(
    db::Connection& conexao, const QString& sql,
    const std::function<void(db::Query&)>& ligar = [](db::Query&) {}) {
    std::vector<ExecucaoRegistrada> execucoes;
    if (!HistoricoExiste(conexao))
        return execucoes;
    db::Query q(conexao, sql);
    ligar(q);
    for (q.open(); !q.eof(); q.next())
        execucoes.push_back(LerLinhaExecucao(q));
    q.close();
    ConferirEmAndamento(conexao, execucoes);
    return execucoes;
}

// Takes the vector by value and returns its first element, or nothing when the query found no row.
std::optional<ExecucaoRegistrada> Primeira(std::vector<ExecucaoRegistrada> execucoes) {
    if (execucoes.empty())
        return std::nullopt;
    return execucoes.front();
}

} // namespace

std::vector<ExecucaoRegistrada> LerExecucoes(db::Connection& conexao, int limite) {
    // limite goes straight into TOP; ID DESC orders runs that started in the same second.
    return Execucoes(conexao, QStringLiteral("SELECT TOP %1 %2 FROM TBZUKEXECUCAO ORDER BY "
                                             "INICIOUTC DESC, ID DESC")
                                  .arg(limite)
                                  .arg(kColunasExecucao));
}

std::optional<ExecucaoRegistrada> LerExecucao(db::Connection& conexao, qint64 id) {
    return Primeira(Execucoes(
        conexao,
        QStringLiteral("SELECT %1 FROM TBZUKEXECUCAO WHERE ID = :ID").arg(kColunasExecucao),
        [id](db::Query& q) { q.setValue(QStringLiteral("ID"), FieldKind::ftLargeint, id); }));
}

std::optional<ExecucaoRegistrada> UltimaReplicacao(db::Connection& conexao) {
    // Only TIPO replicacao, so a newer check (conferencia) does not hide the latest replication.
    return Primeira(Execucoes(
        conexao,
        QStringLiteral("SELECT TOP 1 %1 FROM TBZUKEXECUCAO WHERE TIPO = :TIPO ORDER BY INICIOUTC "
                       "DESC, ID DESC")
            .arg(kColunasExecucao),
        [](db::Query& q) {
            q.setValue(QStringLiteral("TIPO"), FieldKind::ftString, kTipoReplicacao);
        }));
}

// Reads only the ID, so the under-way correction of Execucoes plays no part here.
std::optional<qint64> UltimaExecucaoComFalhas(db::Connection& conexao, bool retidas) {
    if (!HistoricoExiste(conexao))
        return std::nullopt;
    // The EXISTS picks runs with at least one failure row of the wanted kind: with retidas, rows
    // whose OPERACAO is the retained one; without it, any other operation, so a run holding only
    // retained rows is not returned.
    db::Query q(conexao,
                QStringLiteral("SELECT TOP 1 ID FROM TBZUKEXECUCAO WHERE EXISTS (SELECT 1 FROM "
                               "TBZUKEXECUCAOFALHA WHERE TBZUKEXECUCAOFALHA.EXECUCAO = "
                               "TBZUKEXECUCAO.ID AND %1) ORDER BY INICIOUTC DESC, ID DESC")
                    .arg(retidas ? QStringLiteral("OPERACAO = :RETIDA")
                                 : QStringLiteral("OPERACAO <> :RETIDA")));
    q.setValue(QStringLiteral("RETIDA"), FieldKind::ftString, kOperacaoRetida);
    q.open();
    if (q.eof())
        return std::nullopt;
    return Numero(q, "ID");
}

std::vector<TabelaRegistrada> LerTabelas(db::Connection& conexao, qint64 execucao) {
    std::vector<TabelaRegistrada> tabelas;
    if (!HistoricoExiste(conexao))
        return tabelas;
    db::Query q(conexao, QStringLiteral("SELECT POSICAO, NOMETABELA, LIDAS, INSERIDAS, "
                                        "ATUALIZADAS, FALHAS, RETIDAS, IGUAIS, COMPLETA FROM "
                                        "TBZUKEXECUCAOTABELA "
                                        "WHERE EXECUCAO = :EXECUCAO ORDER BY POSICAO"));
    q.setValue(QStringLiteral("EXECUCAO"), FieldKind::ftLargeint, execucao);
    for (q.open(); !q.eof(); q.next()) {
        TabelaRegistrada t;
        LerContagem(q, t);
        t.posicao = static_cast<int>(Numero(q, "POSICAO"));
        t.NomeTabela = Texto(q, "NOMETABELA");
        // Any value other than S, empty included, reads as incomplete.
        t.completa = Texto(q, "COMPLETA") == QLatin1String("S");
        tabelas.push_back(std::move(t));
    }
    return tabelas;
}

std::vector<FalhaRegistrada> LerFalhas(db::Connection& conexao, qint64 execucao,
                                       const QString& NomeTabela, bool retidas) {
    std::vector<FalhaRegistrada> falhas;
    if (!HistoricoExiste(conexao))
        return falhas;
    db::Query q(conexao, QStringLiteral("SELECT SEQUENCIA, POSICAO, NOMETABELA, OPERACAO, CHAVE, "
                                        "MENSAGEM, DETALHE FROM TBZUKEXECUCAOFALHA WHERE "
                                        "EXECUCAO = :EXECUCAO ORDER BY SEQUENCIA"));
    q.setValue(QStringLiteral("EXECUCAO"), FieldKind::ftLargeint, execucao);
    // "TBX", "dba.tbx" and "DBA.TBX" name one table.
    const auto semDono = [](const QString& nome) {
        // Upper-cases first, then drops every "DBA." in the name: "dba.tbx" becomes "DBA.TBX",
        // then "TBX".
        return nome.toUpper().remove(QStringLiteral("DBA."));
    };
    const QString tabela = semDono(NomeTabela);
    for (q.open(); !q.eof(); q.next()) {
        const QString nome = Texto(q, "NOMETABELA");
        // The table filter runs here rather than in SQL because names are compared after semDono;
        // an empty NomeTabela keeps every table.
        if (!tabela.isEmpty() && semDono(nome) != tabela)
            continue;
        // Keeps only the retained rows when retidas is set and only the other rows when it is not;
        // SEQUENCIA order is preserved.
        if ((Texto(q, "OPERACAO") == kOperacaoRetida) != retidas)
            continue;
        falhas.push_back(FalhaRegistrada{static_cast<int>(Numero(q, "SEQUENCIA")),
                                         static_cast<int>(Numero(q, "POSICAO")), nome,
                                         Texto(q, "OPERACAO"), ChaveDeJson(Texto(q, "CHAVE")),
                                         Texto(q, "MENSAGEM"), Texto(q, "DETALHE")});
    }
    return falhas;
}

} // namespace zuk
