/*
 * Renders the list of clean-up statements both as JSON and as indented text for people.
 * comResultado adds what a run did with each statement to what the plan decided.
 */
#include "LimpezasJson.h"

#include <QJsonObject>

namespace zuk::cli {

QJsonArray JsonLimpezas(const Limpezas& limpezas, bool comResultado) {
    QJsonArray lista;
    for (const Limpeza& l : limpezas) {
        QJsonObject o{{"NomeTabela", l.NomeTabela},
                      {"sql", l.sql},
                      {"executar", l.executar},
                      {"motivo", l.motivo.isEmpty() ? QJsonValue() : QJsonValue(l.motivo)}};
        if (comResultado) {
            o.insert(QStringLiteral("executada"), l.executada);
            o.insert(QStringLiteral("linhas"), l.linhas);
            o.insert(QStringLiteral("erro"), l.erro.isEmpty() ? QJsonValue() : QJsonValue(l.erro));
        }
        lista.append(o);
    }
    return lista;
}

QString TextoLimpezas(const Limpezas& limpezas, bool comResultado) {
    QString texto;
    for (const Limpeza& l : limpezas) {
        texto += QStringLiteral("  %1\n").arg(l.sql);
        // For the text output, a skipped statement shows its reason; otherwise an error wins over
        // the count. An executed statement without an error shows its rows, and one that was
        // neither skipped, run nor failed shows only its SQL.
        if (!l.executar)
            texto += QStringLiteral("    %1\n").arg(l.motivo);
        else if (comResultado && !l.erro.isEmpty())
            texto += QStringLiteral("    falhou: %1\n").arg(l.erro);
        else if (comResultado && l.executada)
            texto += QStringLiteral("    %1 linha(s) apagada(s)\n").arg(l.linhas);
    }
    return texto;
}

} // namespace zuk::cli
