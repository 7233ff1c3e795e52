#pragma once

#include "core/Progresso.h"
#include "db/Connection.h"

#include <QString>

#include <functional>

namespace zuk {

inline const QString kMensagemVersoesDiferentes = QStringLiteral(
    "As versões dos bancos de dados origem e destino não coincidem. O sistema será encerrado.");
inline const QString kMensagemEmpresasDiferentes =
    QStringLiteral("Os bancos de dados origem e destino não possuem as mesmas empresas. O sistema "
                   "será encerrado.");

// The origin and the destination must be two databases: with one database in both places every
// check below passes, and the clean-ups would delete the official company's rows from the
// official database. Empty when they are two (see db::Connection::sameDatabaseAs); else the
// message that refuses them, naming both. Opens nothing.
QString RecusaMesmoBanco(const db::Connection& origem, const db::Connection& destino);

// Both databases must be of the same installation: the same application version (compared
// first; on a mismatch the companies are not read) and the same company list (in the order
// the rows arrive, duplicates kept); one database given as both is refused first. On a mismatch the
// user is told, `terminar` is called (the application's terminate request) and the answer is false.
// Database errors go on to the caller.
bool ValidarBancos(db::Connection& origem, db::Connection& destino, Mensagens& mensagens,
                   const std::function<void()>& terminar);

} // namespace zuk
