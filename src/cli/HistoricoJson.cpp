/*
 * Turns history records into JSON objects for the command line's output and formats their
 * timestamps for people. ComContagem adds the six row counts to any object, so that runs and their
 * tables share the same keys. TextoOuNulo turns empty text into JSON null.
 */
#include "HistoricoJson.h"

#include <QDateTime>
#include <QJsonArray>

namespace zuk::cli {

namespace {

// Empty text becomes null, so a reader sees "no value" rather than "".
QJsonValue TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

} // namespace

// Takes the object by value and returns it with the counts added; a key already present is
// overwritten by insert.
QJsonObject ComContagem(const ContagemLinhas& c, QJsonObject objeto) {
    objeto.insert(QStringLiteral("lidas"), c.lidas);
    objeto.insert(QStringLiteral("inseridas"), c.inseridas);
    objeto.insert(QStringLiteral("atualizadas"), c.atualizadas);
    objeto.insert(QStringLiteral("falhas"), c.falhas);
    objeto.insert(QStringLiteral("retidas"), c.retidas);
    objeto.insert(QStringLiteral("iguais"), c.iguais);
    return objeto;
}

QJsonObject JsonExecucao(const ExecucaoRegistrada& e,
                         const std::vector<TabelaRegistrada>& tabelas) {
    QJsonArray lista;
    // Each table becomes NomeTabela and completa plus its own counts, since a TabelaRegistrada is
    // passed where ContagemLinhas is expected.
    for (const TabelaRegistrada& t : tabelas)
        lista.append(
            ComContagem(t, QJsonObject{{"NomeTabela", t.NomeTabela}, {"completa", t.completa}}));
    // The run's totals are added to the top-level object in the same way.
    return ComContagem(e, QJsonObject{{"execucao", e.id},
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
                                      {"limpezas", e.limpezas},
                                      {"erro", TextoOuNulo(e.erro)},
                                      {"versao", e.versao},
                                      {"tabelas", lista}});
}

QJsonObject JsonFalha(const FalhaRegistrada& f) {
    return QJsonObject{{"sequencia", f.sequencia}, {"NomeTabela", f.NomeTabela},
                       {"operacao", f.operacao},   {"chave", JsonDaChave(f.chave)},
                       {"mensagem", f.mensagem},   {"detalhe", TextoOuNulo(f.detalhe)}};
}

QString DataHoraLocal(const QString& iso) {
    // Qt::ISODateWithMs accepts the timestamp with or without milliseconds.
    const QDateTime momento = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!momento.isValid())
        return iso;
    // Converted to the machine's time zone and shown as day/month/year hour:minute; the seconds
    // are dropped.
    return momento.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace zuk::cli
