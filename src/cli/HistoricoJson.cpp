#include "HistoricoJson.h"

#include <QDateTime>
#include <QJsonArray>

namespace zuk::cli {

namespace {

QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

} // namespace

QJsonObject JsonExecucao(const ExecucaoRegistrada& e,
                         const std::vector<TabelaRegistrada>& tabelas) {
    QJsonArray lista;
    for (const TabelaRegistrada& t : tabelas)
        lista.append(QJsonObject{{"NomeTabela", t.NomeTabela},
                                 {"lidas", t.lidas},
                                 {"inseridas", t.inseridas},
                                 {"atualizadas", t.atualizadas},
                                 {"falhas", t.falhas},
                                 {"retidas", t.retidas},
                                 {"iguais", t.iguais},
                                 {"completa", t.completa}});
    return QJsonObject{{"execucao", e.id},
                       {"tipo", e.tipo},
                       {"status", e.status},
                       {"inicio", e.inicio},
                       {"fim", TextoOuNulo(e.fim)},
                       {"maquina", e.maquina},
                       {"usuarioSistema", e.usuarioSistema},
                       {"usuario", e.usuario},
                       {"programa", e.programa},
                       {"data", TextoOuNulo(e.dataFiltro)},
                       {"modo", TextoOuNulo(e.modo)},
                       {"lidas", e.lidas},
                       {"inseridas", e.inseridas},
                       {"atualizadas", e.atualizadas},
                       {"falhas", e.falhas},
                       {"retidas", e.retidas},
                       {"iguais", e.iguais},
                       {"limpezas", e.limpezas},
                       {"erro", TextoOuNulo(e.erro)},
                       {"versao", e.versao},
                       {"tabelas", lista}};
}

QJsonObject JsonFalha(const FalhaRegistrada& f) {
    return QJsonObject{{"sequencia", f.sequencia}, {"NomeTabela", f.NomeTabela},
                       {"operacao", f.operacao},   {"chave", JsonDaChave(f.chave)},
                       {"mensagem", f.mensagem},   {"detalhe", TextoOuNulo(f.detalhe)}};
}

QString DataHoraLocal(const QString& iso) {
    const QDateTime momento = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!momento.isValid())
        return iso;
    return momento.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace zuk::cli
