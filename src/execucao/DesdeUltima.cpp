#include "DesdeUltima.h"

#include "db/Query.h"
#include "TabelasHistorico.h"

#include <QDateTime>
#include <QHash>

namespace zuk {

namespace {

using db::FieldKind;

const QString kFormatoData = QStringLiteral("yyyy-MM-dd");

// The filter date that catches what a copy started at `inicio` (ISO 8601, read in its own
// offset: the day as that run saw it) may have left behind: the day before.
QDate DataApos(const QString& inicio) {
    const QDateTime momento = QDateTime::fromString(inicio, Qt::ISODateWithMs);
    return momento.isValid() ? momento.date().addDays(-1) : QDate();
}

// Whether a copy made with filter date `filtro` (empty: no date) reached back to `data`.
bool SemLacuna(const QString& filtro, const QDate& data) {
    if (filtro.isEmpty())
        return true;
    const QDate f = QDate::fromString(filtro, kFormatoData);
    return f.isValid() && f <= data;
}

// Every complete copy of the history, oldest first, folded per table: the oldest one the
// history keeps is taken as it stands, each later one moves the date on when it reached back
// to it.
QHash<QString, SituacaoTabela> Situacoes(db::Connection& conexao) {
    QHash<QString, SituacaoTabela> situacoes;
    if (!HistoricoExiste(conexao))
        return situacoes;
    db::Query q(conexao,
                QStringLiteral("SELECT T.NOMETABELA, E.ID, E.INICIO, E.DATAFILTRO FROM "
                               "TBZUKEXECUCAOTABELA T, TBZUKEXECUCAO E WHERE T.EXECUCAO = E.ID "
                               "AND T.COMPLETA = :COMPLETA AND E.TIPO = :TIPO ORDER BY "
                               "E.INICIOUTC, E.ID"));
    q.setValue(QStringLiteral("COMPLETA"), FieldKind::ftString, QStringLiteral("S"));
    q.setValue(QStringLiteral("TIPO"), FieldKind::ftString, kTipoReplicacao);
    for (q.open(); !q.eof(); q.next()) {
        const QString nome = q.field(QStringLiteral("NOMETABELA")).asString();
        const QString inicio = q.field(QStringLiteral("INICIO")).asString();
        const QDate data = DataApos(inicio);
        if (!data.isValid())
            continue;
        auto s = situacoes.find(nome);
        if (s == situacoes.end())
            s = situacoes.insert(nome, SituacaoTabela{nome, {}, 0, {}});
        else if (!SemLacuna(q.field(QStringLiteral("DATAFILTRO")).asString(), s->data) ||
                 data < s->data)
            continue;
        s->data = data;
        s->execucao = q.field(QStringLiteral("ID")).asLargeInt();
        s->inicio = inicio;
    }
    return situacoes;
}

} // namespace

DesdeUltima CalcularDesdeUltima(db::Connection& conexao, const TListaTabelas& tabelas) {
    const QHash<QString, SituacaoTabela> situacoes = Situacoes(conexao);
    DesdeUltima d;
    const SituacaoTabela* decisiva = nullptr;
    for (const TItemTabela& t : tabelas) {
        if (!t.ApenasInserir && !t.ApenasAtualizar)
            continue;
        d.tabelas.push_back(situacoes.value(t.NomeTabela, SituacaoTabela{t.NomeTabela, {}, 0, {}}));
    }
    for (const SituacaoTabela& s : d.tabelas) {
        if (!decisiva ||
            (decisiva->data.isValid() && (!s.data.isValid() || s.data < decisiva->data)))
            decisiva = &s;
    }
    if (!decisiva) {
        d.motivo = QStringLiteral("O plano não copia nenhuma tabela: sem data.");
        return d;
    }
    d.NomeTabela = decisiva->NomeTabela;
    d.execucao = decisiva->execucao;
    d.inicio = decisiva->inicio;
    if (!decisiva->data.isValid()) {
        d.motivo = QStringLiteral("A tabela %1 nunca foi copiada até o fim segundo o histórico "
                                  "do destino: sem data (Geral).")
                       .arg(decisiva->NomeTabela);
        return d;
    }
    d.data = decisiva->data.toString(kFormatoData);
    d.motivo = QStringLiteral("A tabela %1 foi copiada até o fim pela última vez na execução %2, "
                              "iniciada em %3: a data é a véspera desse dia, a mais antiga entre "
                              "as tabelas do plano.")
                   .arg(decisiva->NomeTabela)
                   .arg(decisiva->execucao)
                   .arg(decisiva->inicio);
    return d;
}

} // namespace zuk
