#include "ResumoReplicacao.h"

#include "core/Formatacao.h"
#include "core/uGlobals.h"
#include "LimpezasJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuk::cli {

namespace {

QString Linha(const QString& nome, qint64 lidas, qint64 inseridas, qint64 atualizadas,
              qint64 falhas, qint64 iguais) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(nome, -44)
        .arg(lidas, 9)
        .arg(inseridas, 9)
        .arg(atualizadas, 11)
        .arg(falhas, 7)
        .arg(iguais, 7);
}

} // namespace

namespace {

// How a run ended, for people.
QString DescricaoStatus(StatusExecucao status) {
    switch (status) {
    case StatusExecucao::Concluida:
        return QStringLiteral("concluída");
    case StatusExecucao::ConcluidaComFalhas:
        return QStringLiteral("concluída com falhas");
    case StatusExecucao::Interrompida:
        return QStringLiteral("interrompida");
    case StatusExecucao::Falhou:
        break;
    }
    return QStringLiteral("falhou");
}

} // namespace

QString TextoResumo(const Resumo& resumo) {
    const ResultadoReplicacao& resultado = resumo.replicacao;
    const double segundos = resumo.segundos;
    QString texto = QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                        .arg(QStringLiteral("Tabela"), -44)
                        .arg(QStringLiteral("Lidas"), 9)
                        .arg(QStringLiteral("Inseridas"), 9)
                        .arg(QStringLiteral("Atualizadas"), 11)
                        .arg(QStringLiteral("Falhas"), 7)
                        .arg(QStringLiteral("Iguais"), 7);
    for (const ContagemTabela& r : resultado.tabelas)
        texto += Linha(r.nomeTabela, r.lidas, r.inseridas, r.atualizadas, r.falhas, r.iguais);
    const ResultadoReplicacao& t = resultado;
    texto +=
        Linha(QStringLiteral("Total"), t.lidas, t.inseridas, t.atualizadas, t.falhas, t.iguais);
    texto += QStringLiteral("Tempo: %1 s, %2 linhas por segundo\n")
                 .arg(segundos, 0, 'f', 2)
                 .arg(segundos > 0 ? t.lidas / segundos : 0, 0, 'f', 0);
    if (!resultado.limpezas.empty())
        texto += QStringLiteral("Limpeza no destino:\n") + TextoLimpezas(resultado.limpezas, true);
    if (resumo.execucao.status != StatusExecucao::Concluida)
        texto +=
            QStringLiteral("Situação: %1%2\n")
                .arg(DescricaoStatus(resumo.execucao.status),
                     resumo.execucao.erro.isEmpty() ? QString()
                                                    : QStringLiteral(": ") + resumo.execucao.erro);
    return texto;
}

namespace {

QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

} // namespace

QByteArray JsonResumo(const Resumo& resumo) {
    const ResultadoReplicacao& resultado = resumo.replicacao;
    const ResultadoExecucao& e = resumo.execucao;
    QJsonArray tabelas;
    for (const ContagemTabela& r : resultado.tabelas)
        tabelas.append(QJsonObject{{"NomeTabela", r.nomeTabela},
                                   {"lidas", r.lidas},
                                   {"inseridas", r.inseridas},
                                   {"atualizadas", r.atualizadas},
                                   {"falhas", r.falhas},
                                   {"iguais", r.iguais}});
    const ResultadoReplicacao& t = resultado;
    const QJsonObject raiz{{"tabelas", tabelas},
                           {"lidas", t.lidas},
                           {"inseridas", t.inseridas},
                           {"atualizadas", t.atualizadas},
                           {"falhas", t.falhas},
                           {"iguais", t.iguais},
                           {"segundos", resumo.segundos},
                           {"limpezas", JsonLimpezas(t.limpezas, true)},
                           {"status", TextoStatus(e.status)},
                           {"erro", TextoOuNulo(e.erro)},
                           {"codigoSaida", resumo.codigoSaida},
                           {"inicio", TextoIso8601(e.inicio)},
                           {"fim", TextoIso8601(e.fim)},
                           {"usuario", resumo.usuario},
                           {"data", TextoOuNulo(resumo.data)},
                           {"versao", VersaoArquivo()}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace zuk::cli
