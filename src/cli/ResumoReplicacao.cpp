#include "ResumoReplicacao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

namespace {

QString Linha(const QString& nome, qint64 lidas, qint64 inseridas, qint64 atualizadas,
              qint64 falhas) {
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(nome, -44)
        .arg(lidas, 9)
        .arg(inseridas, 9)
        .arg(atualizadas, 11)
        .arg(falhas, 7);
}

} // namespace

QString TextoResumo(const ResultadoReplicacao& resultado, double segundos) {
    QString texto = QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(QStringLiteral("Tabela"), -44)
                        .arg(QStringLiteral("Lidas"), 9)
                        .arg(QStringLiteral("Inseridas"), 9)
                        .arg(QStringLiteral("Atualizadas"), 11)
                        .arg(QStringLiteral("Falhas"), 7);
    for (const ContagemTabela& r : resultado.tabelas)
        texto += Linha(r.NomeTabela, r.lidas, r.inseridas, r.atualizadas, r.falhas);
    const ResultadoReplicacao& t = resultado;
    texto += Linha(QStringLiteral("Total"), t.lidas, t.inseridas, t.atualizadas, t.falhas);
    texto += QStringLiteral("Tempo: %1 s, %2 linhas por segundo\n")
                 .arg(segundos, 0, 'f', 2)
                 .arg(segundos > 0 ? t.lidas / segundos : 0, 0, 'f', 0);
    return texto;
}

QByteArray JsonResumo(const ResultadoReplicacao& resultado, double segundos) {
    QJsonArray tabelas;
    for (const ContagemTabela& r : resultado.tabelas)
        tabelas.append(QJsonObject{{"NomeTabela", r.NomeTabela},
                                   {"lidas", r.lidas},
                                   {"inseridas", r.inseridas},
                                   {"atualizadas", r.atualizadas},
                                   {"falhas", r.falhas}});
    const ResultadoReplicacao& t = resultado;
    const QJsonObject raiz{{"tabelas", tabelas},       {"lidas", t.lidas},
                           {"inseridas", t.inseridas}, {"atualizadas", t.atualizadas},
                           {"falhas", t.falhas},       {"segundos", segundos}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace zuk::cli
