#pragma once

#include "core/progresso.h"
#include "db/connection.h"

#include <functional>
#include <QString>

namespace zuk {

inline const QString MensagemVersoesDiferentes = QStringLiteral(
    "As versões dos bancos de dados origem e destino não coincidem. O sistema será encerrado.");
inline const QString MensagemEmpresasDiferentes =
    QStringLiteral("Os bancos de dados origem e destino não possuem as mesmas empresas. O sistema "
                   "será encerrado.");

// Both databases must be of the same installation: the same application version (compared
// first; on a mismatch the companies are not read) and the same company list (in the order
// the rows arrive, duplicates kept). On a mismatch the user is told, `terminar` is called
// (the application's terminate request) and the answer is false. Database errors go on to the
// caller.
bool ValidarBancos(db::Connection& origem, db::Connection& destino, Mensagens& mensagens,
                   const std::function<void()>& terminar);

} // namespace zuk
