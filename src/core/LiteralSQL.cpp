/*
 * Quotes text as an SQL literal by doubling each single quote, so it's becomes 'it''s'.
 */
#include "LiteralSQL.h"

namespace zuk {

QString LiteralSQL(const QString& texto) {
    QString dobrado = texto;
    dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

} // namespace zuk
