/*
 * Converts a refused row's key between value lists, a JSON text for the history, and readable
 * text. ChaveEmJson writes the JSON by hand, and JsonDaChave builds the same shape as a
 * QJsonArray. ChaveDeJson parses it back with Qt's parser, and TextoChave formats it for people.
 * Each column object carries either "valor", as text or null, or "hex", as uppercase hex of bytes.
 * The reader takes "hex" whenever it is present.
 */
#include "ChaveJson.h"

#include "db/ValueConversion.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zuk {

namespace {

const QString kColuna = QStringLiteral("coluna");
const QString kValor = QStringLiteral("valor");
const QString kHex = QStringLiteral("hex");

// Control characters below 0x20, plus quote and backslash, the characters a JSON string cannot
// hold bare.
bool PrecisaEscape(QChar c) {
    return c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\');
}

// A JSON string: quotes, backslashes and control characters escaped, the rest as it is.
void AcrescentarTextoJson(QString& saida, QStringView texto) {
    saida += QLatin1Char('"');
    // Fast path: when nothing needs escaping, the whole view is appended at once.
    if (std::none_of(texto.begin(), texto.end(), PrecisaEscape)) {
        saida += texto;
        saida += QLatin1Char('"');
        return;
    }
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            saida += QLatin1Char('\\');
            saida += c;
        } else if (u < 0x20) {
            saida += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
        } else {
            saida += c;
        }
    }
    saida += QLatin1Char('"');
}

} // namespace

// Written by hand, not through QJsonDocument: it runs once per refused row, inside the run,
// and the document's tree costs several times the row's own insert. ChaveDeJson reads it back
// with Qt's parser.
QString ChaveEmJson(const std::vector<ValorChave>& chave) {
    QString json;
    // About 40 characters per column plus the brackets. This is only a capacity hint; the text
    // grows past it if needed.
    json.reserve(static_cast<qsizetype>(chave.size()) * 40 + 2);
    json += QLatin1Char('[');
    for (size_t i = 0; i < chave.size(); ++i) {
        const ValorChave& c = chave[i];
        if (i > 0)
            json += QLatin1Char(',');
        json += QLatin1String("{\"coluna\":");
        AcrescentarTextoJson(json, c.coluna);
        // A null QVariant, whatever its type, is written as JSON null.
        if (c.valor.isNull()) {
            json += QLatin1String(",\"valor\":null}");
            continue;
        }
        if (c.valor.typeId() == QMetaType::QByteArray) {
            // the bytes of a text stay text when they are text; anything else goes as hex
            const QByteArray bytes = c.valor.toByteArray();
            // Bytes in a non-text column, or bytes that are not valid UTF-8, go as hex, e.g. 0x00
            // 0xFF becomes "00FF".
            if (!db::isTextKind(c.kind) || !QByteArrayView(bytes).isValidUtf8()) {
                json += QLatin1String(",\"hex\":\"") + QLatin1String(bytes.toHex().toUpper()) +
                        QLatin1String("\"}");
                continue;
            }
            json += QLatin1String(",\"valor\":");
            AcrescentarTextoJson(json, QString::fromUtf8(bytes));
        } else {
            json += QLatin1String(",\"valor\":");
            // Values that are neither text nor bytes are written through db::neutralText.
            AcrescentarTextoJson(json, c.valor.typeId() == QMetaType::QString
                                           ? c.valor.toString()
                                           : db::neutralText(c.valor));
        }
        json += QLatin1Char('}');
    }
    json += QLatin1Char(']');
    return json;
}

QJsonArray JsonDaChave(const std::vector<ColunaChave>& chave) {
    QJsonArray colunas;
    for (const ColunaChave& c : chave) {
        QJsonObject o{{kColuna, c.coluna}};
        // Anything that is neither null nor bytes is written through toString.
        if (c.valor.isNull())
            o.insert(kValor, QJsonValue::Null);
        else if (c.valor.typeId() == QMetaType::QByteArray)
            o.insert(kHex, QString::fromLatin1(c.valor.toByteArray().toHex().toUpper()));
        else
            o.insert(kValor, c.valor.toString());
        colunas.append(o);
    }
    return colunas;
}

std::vector<ColunaChave> ChaveDeJson(const QString& json) {
    std::vector<ColunaChave> chave;
    // Invalid JSON, or a document that is not an array, yields an empty key.
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        ColunaChave c{o.value(kColuna).toString(), QVariant()};
        // An object with neither key gives an empty text, not NULL, since an absent "valor" reads
        // as undefined.
        if (o.contains(kHex))
            c.valor = QByteArray::fromHex(o.value(kHex).toString().toLatin1());
        else if (!o.value(kValor).isNull())
            c.valor = o.value(kValor).toString();
        chave.push_back(c);
    }
    return chave;
}

QString TextoChave(const std::vector<ColunaChave>& chave) {
    QStringList partes;
    for (const ColunaChave& c : chave) {
        QString valor;
        // For example, a null SERIE prints "SERIE=NULL", and bytes 0x00 0xFF print "FOTO=0x00FF".
        if (c.valor.isNull())
            valor = QStringLiteral("NULL");
        else if (c.valor.typeId() == QMetaType::QByteArray)
            valor =
                QStringLiteral("0x") + QString::fromLatin1(c.valor.toByteArray().toHex().toUpper());
        else
            valor = c.valor.toString();
        partes << c.coluna + QLatin1Char('=') + valor;
    }
    return partes.join(QStringLiteral(", "));
}

} // namespace zuk
