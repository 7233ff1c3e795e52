#include "ResumoReplicacao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

ContagemTabela ResumoReplicacao::totais() const {
    ContagemTabela t;
    for (const ContagemTabela& r : tabelas) {
        t.lidas += r.lidas;
        t.inseridas += r.inseridas;
        t.atualizadas += r.atualizadas;
        t.falhas += r.falhas;
    }
    return t;
}

double ResumoReplicacao::linhasPorSegundo() const {
    return segundos > 0 ? totais().lidas / segundos : 0;
}

namespace {

QString Linha(const QString& nome, const ContagemTabela& r) {
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(nome, -44)
        .arg(r.lidas, 9)
        .arg(r.inseridas, 9)
        .arg(r.atualizadas, 11)
        .arg(r.falhas, 7);
}

} // namespace

QString TextoResumo(const ResumoReplicacao& resumo) {
    QString texto = QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(QStringLiteral("Tabela"), -44)
                        .arg(QStringLiteral("Lidas"), 9)
                        .arg(QStringLiteral("Inseridas"), 9)
                        .arg(QStringLiteral("Atualizadas"), 11)
                        .arg(QStringLiteral("Falhas"), 7);
    for (const ContagemTabela& r : resumo.tabelas)
        texto += Linha(r.NomeTabela, r);
    texto += Linha(QStringLiteral("Total"), resumo.totais());
    texto += QStringLiteral("Tempo: %1 s, %2 linhas por segundo\n")
                 .arg(resumo.segundos, 0, 'f', 2)
                 .arg(resumo.linhasPorSegundo(), 0, 'f', 0);
    return texto;
}

QByteArray JsonResumo(const ResumoReplicacao& resumo) {
    QJsonArray tabelas;
    for (const ContagemTabela& r : resumo.tabelas)
        tabelas.append(QJsonObject{{"NomeTabela", r.NomeTabela},
                                   {"lidas", r.lidas},
                                   {"inseridas", r.inseridas},
                                   {"atualizadas", r.atualizadas},
                                   {"falhas", r.falhas}});
    const ContagemTabela t = resumo.totais();
    const QJsonObject raiz{{"tabelas", tabelas},       {"lidas", t.lidas},
                           {"inseridas", t.inseridas}, {"atualizadas", t.atualizadas},
                           {"falhas", t.falhas},       {"segundos", resumo.segundos}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace zuk::cli
