#include "ChaveJson.h"

#include "db/ValueConversion.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zuk {

namespace {

const QString kColuna = QStringLiteral("coluna");
const QString kValor = QStringLiteral("valor");
const QString kHex = QStringLiteral("hex");

} // namespace

QString ChaveEmJson(const std::vector<ValorChave>& chave) {
    std::vector<ColunaChave> colunas;
    colunas.reserve(chave.size());
    for (const ValorChave& c : chave) {
        QVariant valor;
        if (c.valor.typeId() == QMetaType::QByteArray) {
            // the bytes of a text stay text when they are text; anything else stays bytes
            const QByteArray bytes = c.valor.toByteArray();
            if (db::isTextKind(c.kind) && QByteArrayView(bytes).isValidUtf8())
                valor = QString::fromUtf8(bytes);
            else
                valor = bytes;
        } else if (!c.valor.isNull()) {
            valor = db::neutralText(c.valor);
        }
        colunas.push_back(ColunaChave{c.coluna, valor});
    }
    return QString::fromUtf8(QJsonDocument(JsonDaChave(colunas)).toJson(QJsonDocument::Compact));
}

QJsonArray JsonDaChave(const std::vector<ColunaChave>& chave) {
    QJsonArray colunas;
    for (const ColunaChave& c : chave) {
        QJsonObject o{{kColuna, c.coluna}};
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
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        ColunaChave c{o.value(kColuna).toString(), QVariant()};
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
