#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "replication/CopiadorTabela.h"
#include "replication/ObservadorReplicacao.h"
#include "TabelasHistorico.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zuk {

// How a run copies its tables, as the history keeps it: "linha_a_linha" (the default),
// "rapido" or "rapido_pular_iguais".
QString TextoModoCopia(const OpcoesCopia& copia);

// What a run tells the history at its start.
struct InicioExecucao {
    QString tipo = kTipoReplicacao;
    QString programa;   // "zuk" (the window) or "zukcli"
    QString usuario;    // the ZUK user
    QString dataFiltro; // yyyy-mm-dd, or empty for no date
    QString trava;      // the token of the destination's lock the run holds, if any
    QString modo;       // how the tables are copied (TextoModoCopia); empty for a check
    QDateTime inicio;
    int diasRetencao = 0; // runs that started longer ago are removed; 0: none is
};

// How it ended.
struct FimExecucao : ContagemLinhas {
    QString status; // TextoStatus's words
    QDateTime fim;
    int limpezas = 0; // clean-ups that took effect
    QString erro;
};

// The record of one run in the history (TabelasHistorico.h), written on `conexao` as the run
// goes: its row at the start (status "em_andamento"), each table's row when the table ends, the
// refused rows with it (or every few hundred, outside a table's transaction, so that one
// transaction never holds them), the row's end at terminar(). A run holding the destination's
// lock also marks as interrupted the runs of its kind still "em_andamento" (they died), and the
// history is pruned first.
//
// Never throws: a record that cannot be written must not change the run. The first failure
// stops the writing of tables and rows (the end is still tried) and is kept in avisos(), for the
// caller to tell.
class HistoricoExecucao : public ObservadorReplicacao {
public:
    HistoricoExecucao(db::Connection& conexao, const InicioExecucao& inicio);
    ~HistoricoExecucao() override;
    HistoricoExecucao(const HistoricoExecucao&) = delete;
    HistoricoExecucao& operator=(const HistoricoExecucao&) = delete;

    qint64 id() const { return m_id; } // 0 when the run has no row
    const QStringList& avisos() const { return m_avisos; }

    void tabelaIniciada(const QString& NomeTabela, bool emTransacao) override;
    void linhaRecusada(const LinhaRecusada& linha) override;
    void tabelaTerminada(const ContagemTabela& contagem, bool completa) override;
    void terminar(const FimExecucao& fim);

private:
    struct FalhaPendente {
        int sequencia;
        int posicao;
        LinhaRecusada linha;
    };

    void iniciar(const InicioExecucao& inicio);
    void inserirExecucao(const InicioExecucao& inicio);
    void gravarFalhas(const ContagemTabela* contagem, bool completa);
    void falhou(const QString& oQue);

    db::Connection& m_conexao;
    qint64 m_id = 0;
    bool m_gravando = false; // tables and refused rows are still written
    QStringList m_avisos;
    int m_posicao = 0;
    int m_sequencia = 0;
    bool m_emTransacao = false;
    std::vector<FalhaPendente> m_pendentes;
    std::unique_ptr<db::Query> m_insereTabela;
    std::unique_ptr<db::Query> m_insereFalha;
};

// The days of history kept: the setting "DiasHistorico" of this machine's ZUK settings (a
// whole number; 0 keeps everything), 90 when unset. A value that is no number of days gives 90
// and a warning in `aviso`.
int DiasHistorico(QString* aviso);
inline constexpr int kDiasHistoricoPadrao = 90;

// Removes the runs that started before `limite` with their tables and refused rows.
void PodarHistorico(db::Connection& conexao, const QDateTime& limite);

// The run that held the lock `trava` died (its lock was found abandoned): its row, still
// "em_andamento", becomes "interrompida". Never throws (the next run marks it anyway).
void MarcarExecucaoInterrompida(db::Connection& conexao, const QString& trava);

} // namespace zuk
