/*
 * Builds the progress labels from the counters the engine keeps and shows the fixed captions until
 * the first row. The overall count rounds the bar's value, so 41.6 shows as 42.
 */
#include "Progresso.h"

#include <cmath>

namespace zuk {

QString PainelProgresso::lblRepProcesso() const {
    if (!temLinha)
        return QStringLiteral("Tabela");
    return QStringLiteral("%1 de %2").arg(linhaTabela).arg(totalTabela);
}

QString PainelProgresso::lblRepGeral() const {
    if (!temLinha)
        return QStringLiteral("Geral");
    return QStringLiteral("%1 de %2")
        .arg(static_cast<qint64>(std::nearbyint(pbGeral.valor)))
        .arg(totalRegistros);
}

} // namespace zuk
