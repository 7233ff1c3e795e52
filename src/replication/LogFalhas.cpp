/*
 * Builds the text of a row-failure log and a path for its file under the logs folder. The table
 * and key pass through NomeSeguro, so any key value yields a single plain file name.
 */
#include "LogFalhas.h"

#include "core/PastaLogs.h"

namespace zuk {

QString TextoLogFalha(const QString& relatorio, const QString& classe, const QString& mensagem) {
    return relatorio + kQuebraLinha + QStringLiteral("vv Mensagem Original vv") + kQuebraLinha +
           classe + kQuebraLinha + mensagem;
}

namespace {

bool ProibidoEmNome(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return true;
    switch (u) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return false;
    }
}

// File systems allow 255 bytes per name; leave room for the prefix and ".txt".
constexpr qsizetype kMaxBytesNome = 200;

QString NomeSeguro(const QString& parte) {
    QString saida;
    saida.reserve(parte.size());
    for (qsizetype i = 0; i < parte.size(); ++i) {
        const QChar c = parte[i];
        // Dots are taken in pairs, each pair becoming one "_", so "..." becomes "_." and no ".."
        // survives.
        if (c == QLatin1Char('.') && i + 1 < parte.size() && parte[i + 1] == QLatin1Char('.')) {
            saida += QLatin1Char('_');
            ++i;
        } else {
            saida += ProibidoEmNome(c) ? QChar(QLatin1Char('_')) : c;
        }
    }
    // Chops one UTF-16 unit at a time until the UTF-8 form fits 200 bytes. If a chop leaves a high
    // surrogate at the end, it is dropped too, so no character is cut in half.
    while (saida.toUtf8().size() > kMaxBytesNome) {
        saida.chop(1);
        if (!saida.isEmpty() && saida.back().isHighSurrogate())
            saida.chop(1);
    }
    return saida;
}

} // namespace

QString CaminhoLogFalha(const QString& prefixo, const QString& NomeTabela, const QString& id) {
    // The table name is upper-cased before cleaning. The prefix is used as given.
    return kPastaLogs + QLatin1Char('/') + prefixo +
           NomeSeguro(NomeTabela.toUpper() + QLatin1Char('_') + id) + QStringLiteral(".txt");
}

} // namespace zuk
