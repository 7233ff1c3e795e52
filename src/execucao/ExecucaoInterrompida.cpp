/*
 * Turns the destination lock's state into messages for the user: one function recovers an
 * abandoned lock, the other only reads the lock.
 */
#include "ExecucaoInterrompida.h"

#include "TravaDestino.h"

#include <QDateTime>

namespace zuk {

std::optional<QString> RecuperarExecucaoInterrompida() {
    const std::optional<TitularTrava> t = RemoverTravaAbandonada();
    // Nothing was removed, or the removed holder had its triggers flag false: there is nothing to
    // tell the user.
    if (!t || !t->triggers)
        return std::nullopt;
    return QStringLiteral("Uma replicação anterior terminou sem religar os gatilhos do banco de "
                          "destino (%1). Os gatilhos foram religados agora.")
        .arg(t->descricao());
}

std::optional<QString> DescreverTravaDestino() {
    const std::optional<TitularTrava> t = LerTrava();
    if (!t)
        return std::nullopt;
    // Checked first: a holder still alive is reported as running whatever its triggers flag says,
    // so the two messages below describe only a dead holder.
    if (t->vivo(QDateTime::currentSecsSinceEpoch()))
        return QStringLiteral("Replicação em andamento no destino: %1.").arg(t->descricao());
    if (t->triggers)
        return QStringLiteral("Uma replicação interrompida (%1) deixou os gatilhos do destino "
                              "desligados; o próximo login os religa.")
            .arg(t->descricao());
    return QStringLiteral("Uma replicação interrompida (%1) deixou sua trava no destino; a "
                          "próxima replicação a remove.")
        .arg(t->descricao());
}

} // namespace zuk
