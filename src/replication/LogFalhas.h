#pragma once

#include <QString>

namespace zuk {

// Line break of the row-failure reports and log files.
inline const QString QuebraLinha = QStringLiteral("\r\n");

// The text of a row-failure log file: the report, then the error as the database gave it.
QString TextoLogFalha(const QString& relatorio, const QString& classe, const QString& mensagem);

// "logs/<prefixo><tabela em maiúsculas>_<id>.txt", relative to the working directory. The
// table and key parts may hold anything a key value holds, so "/", "\", "..", control
// characters and :*?"<>| become "_" and an overlong name is cut: the name stays one file of
// the logs folder. The report's text keeps the value as it is.
QString CaminhoLogFalha(const QString& prefixo, const QString& NomeTabela, const QString& id);

// Writes `texto` as UTF-8 without a byte-order mark, replacing an older file of that name.
// A file that cannot be written throws a DbError: the run ends there.
void GravarLogFalha(const QString& caminho, const QString& texto);

} // namespace zuk
