/*
 * Creates and detects the three history tables: creation goes table by table through
 * CriarTabelaSeFaltar, and detection asks TabelaExiste about each.
 */
#include "TabelasHistorico.h"

#include "CriarTabela.h"
#include "replication/VerificacaoPlano.h"

namespace zuk {

namespace {

// Plain types both backends take; times as ISO 8601 text with the offset (as people read them)
// and as seconds since the epoch (to order and prune by).
const char* const kCriarExecucao =
    "CREATE TABLE TBZUKEXECUCAO (ID BIGINT NOT NULL, TIPO VARCHAR(20) NOT NULL, "
    "INICIO VARCHAR(40) NOT NULL, INICIOUTC BIGINT NOT NULL, FIM VARCHAR(40), "
    "MAQUINA VARCHAR(255), USUARIOSISTEMA VARCHAR(128), USUARIO VARCHAR(50), "
    "PROGRAMA VARCHAR(20), PROCESSO BIGINT, TRAVA VARCHAR(64), DATAFILTRO VARCHAR(10), "
    "MODO VARCHAR(30), STATUS VARCHAR(30) NOT NULL, LIDAS BIGINT, INSERIDAS BIGINT, "
    "ATUALIZADAS BIGINT, FALHAS BIGINT, RETIDAS BIGINT, IGUAIS BIGINT, LIMPEZAS INTEGER, "
    "ERRO LONG VARCHAR, VERSAO VARCHAR(20), PRIMARY KEY (ID))";

// One row per table of a run, keyed by (EXECUCAO, POSICAO); COMPLETA is a single character, and
// the reader takes S as complete.
const char* const kCriarExecucaoTabela =
    "CREATE TABLE TBZUKEXECUCAOTABELA (EXECUCAO BIGINT NOT NULL, POSICAO INTEGER NOT NULL, "
    "NOMETABELA VARCHAR(128) NOT NULL, LIDAS BIGINT, INSERIDAS BIGINT, ATUALIZADAS BIGINT, "
    "FALHAS BIGINT, RETIDAS BIGINT, IGUAIS BIGINT, COMPLETA CHAR(1) NOT NULL, "
    "PRIMARY KEY (EXECUCAO, POSICAO))";

// SEQUENCIA numbers the refused rows within a run; POSICAO may be null, and CHAVE holds the key as
// text that the reader turns back with ChaveDeJson.
const char* const kCriarExecucaoFalha =
    "CREATE TABLE TBZUKEXECUCAOFALHA (EXECUCAO BIGINT NOT NULL, SEQUENCIA INTEGER NOT NULL, "
    "POSICAO INTEGER, NOMETABELA VARCHAR(128) NOT NULL, OPERACAO VARCHAR(20) NOT NULL, "
    "CHAVE LONG VARCHAR, MENSAGEM LONG VARCHAR, DETALHE LONG VARCHAR, "
    "PRIMARY KEY (EXECUCAO, SEQUENCIA))";

} // namespace

// Each call creates only what is missing, so calling it when all three tables exist changes
// nothing.
void CriarTabelasHistorico(db::Connection& conexao) {
    CriarTabelaSeFaltar(conexao, kTabelaExecucao, QString::fromLatin1(kCriarExecucao));
    CriarTabelaSeFaltar(conexao, kTabelaExecucaoTabela, QString::fromLatin1(kCriarExecucaoTabela));
    CriarTabelaSeFaltar(conexao, kTabelaExecucaoFalha, QString::fromLatin1(kCriarExecucaoFalha));
}

bool HistoricoExiste(db::Connection& conexao) {
    // A single missing table makes the whole history read as absent, so a half-created history is
    // never read.
    for (const QString& tabela : {kTabelaExecucao, kTabelaExecucaoTabela, kTabelaExecucaoFalha})
        if (!TabelaExiste(conexao, tabela))
            return false;
    return true;
}

} // namespace zuk
