#pragma once

#include "replication/ObservadorReplicacao.h"

#include <QJsonArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace zuk {

// A key column as the history keeps it: the value as text (a QString), as bytes (a QByteArray:
// a binary value, or a text that is not valid UTF-8) or NULL (a null QVariant).
struct ColunaChave {
    QString coluna;
    QVariant valor;
};

// The key of a refused row as one JSON text, in the key's order:
// [{"coluna": "EMPRESA", "valor": "001"}, {"coluna": "FOTO", "hex": "00FF"}, ...], NULL as
// "valor": null. Every value comes back exactly, bytes included.
QString ChaveEmJson(const std::vector<ValorChave>& chave);
std::vector<ColunaChave> ChaveDeJson(const QString& json);
QJsonArray JsonDaChave(const std::vector<ColunaChave>& chave);

// "EMPRESA=001, SERIE=NULL, FOTO=0x00FF": for people.
QString TextoChave(const std::vector<ColunaChave>& chave);

} // namespace zuk
