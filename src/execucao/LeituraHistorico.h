#pragma once

#include "ChaveJson.h"
#include "db/Connection.h"
#include "replication/CopiadorTabela.h"

#include <QString>

#include <optional>
#include <vector>

namespace zuk {

// Reading the destination's history (TabelasHistorico.h). Reads only; a destination without a
// history reads as one without runs.

// One run's row.
struct ExecucaoRegistrada : ContagemLinhas {
    qint64 id = 0;
    QString tipo;
    QString inicio; // ISO 8601 with the offset
    QString fim;    // empty while under way or when the run never wrote its end
    QString maquina;
    QString usuarioSistema;
    QString usuario;
    QString programa;
    QString dataFiltro; // empty: no date
    QString modo;       // TextoModoCopia's words; empty for a check
    QString status;     // TextoStatus's words, or "em_andamento"
    int limpezas = 0;
    QString erro;
    QString versao;
    QString trava;
};

// One table of a run, in the run's order.
struct TabelaRegistrada : ContagemLinhas {
    int posicao = 0;
    QString NomeTabela;
    bool completa = false; // copied to its end
};

// One refused row (or clean-up) of a run.
struct FalhaRegistrada {
    int sequencia = 0;
    int posicao = 0;
    QString NomeTabela;
    QString operacao; // "insert", "update", "limpeza", "retida"
    std::vector<ColunaChave> chave;
    QString mensagem;
    QString detalhe;
};

// The last `limite` runs, newest first. A run still "em_andamento" whose lock is no longer
// held by a live run is shown "interrompida", as the next run will record it.
std::vector<ExecucaoRegistrada> LerExecucoes(db::Connection& conexao, int limite);
std::optional<ExecucaoRegistrada> LerExecucao(db::Connection& conexao, qint64 id);
// The newest replication run, for the window's line.
std::optional<ExecucaoRegistrada> UltimaReplicacao(db::Connection& conexao);
// The newest run with at least one failure recorded (with `retidas`: one retained row).
std::optional<qint64> UltimaExecucaoComFalhas(db::Connection& conexao, bool retidas = false);

std::vector<TabelaRegistrada> LerTabelas(db::Connection& conexao, qint64 execucao);
// The refused rows of a run in their order (with `retidas`, instead, the rows retained by their
// header's status, which are not failures); with `NomeTabela` (with or without "DBA.", any
// case), only that table's.
std::vector<FalhaRegistrada> LerFalhas(db::Connection& conexao, qint64 execucao,
                                       const QString& NomeTabela = {}, bool retidas = false);

} // namespace zuk
