/*
 * Builds the last-run line from the destination's history, returning an empty string when the
 * query throws or finds no run. The ISO start time is shown in local time.
 */
#include "UltimaReplicacao.h"

#include "execucao/ExecucaoReplicacao.h"
#include "execucao/LeituraHistorico.h"

#include <QDateTime>

namespace zuk {

QString TextoUltimaReplicacao(db::Connection& destino) {
    std::optional<ExecucaoRegistrada> ultima;
    try {
        ultima = UltimaReplicacao(destino);
    } catch (...) {
        return QString();
    }
    if (!ultima)
        return QString();
    const QDateTime inicio = QDateTime::fromString(ultima->inicio, Qt::ISODateWithMs);
    return QStringLiteral("Última replicação: %1 — %2")
        .arg(inicio.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
             DescricaoStatus(ultima->status));
}

} // namespace zuk
