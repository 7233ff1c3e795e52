#pragma once

#include "core/Arquivos.h"

#include <QString>

namespace zuk {

// The text of a row-failure log file: the report, then the error as the database gave it.
QString TextoLogFalha(const QString& relatorio, const QString& classe, const QString& mensagem);

// "logs/<prefixo><tabela em maiúsculas>_<id>.txt", relative to the working directory. The
// table and key parts may hold anything a key value holds, so "/", "\", "..", control
// characters and :*?"<>| become "_" and an overlong name is cut: the name stays one file of
// the logs folder. The report's text keeps the value as it is.
QString CaminhoLogFalha(const QString& prefixo, const QString& NomeTabela, const QString& id);

} // namespace zuk
