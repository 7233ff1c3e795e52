#pragma once

#include "execucao/LeituraHistorico.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace zuk::cli {

// `objeto` with the row counts, under the keys every JSON of zukcli gives them: "lidas",
// "inseridas", "atualizadas", "falhas", "retidas", "iguais".
QJsonObject ComContagem(const ContagemLinhas& c, QJsonObject objeto);

// One run of the history as JSON, with the keys of "replicar --json" where they mean the same
// ("execucao", "status", "inicio", "fim", "usuario", "data", "versao", "erro", the totals),
// and "tabelas" when given.
QJsonObject JsonExecucao(const ExecucaoRegistrada& e, const std::vector<TabelaRegistrada>& tabelas);
// One refused row: "sequencia", "NomeTabela", "operacao", "chave" (every key column, in order:
// "coluna" and "valor", or "hex" for bytes), "mensagem", "detalhe".
QJsonObject JsonFalha(const FalhaRegistrada& f);

// A moment of the history (ISO 8601) as people read it here: "15/06/2026 02:00".
QString DataHoraLocal(const QString& iso);

} // namespace zuk::cli
