#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <map>

namespace zuk::demo {

struct OpcoesDemo {
    double escala = 1;                 // 1 gives about 50,000 origin rows; grows linearly
    quint64 semente = 1;               // same seed, scale and day: same contents
    QDate hoje = QDate::currentDate(); // change dates are spread over the two years before it
    bool substituir = false;           // replace existing files instead of refusing
};

struct ResultadoDemo {
    QString origem, contingencia; // full paths of ORIGEM.db and CONTINGENCIA.db
    std::map<QString, qint64> linhasOrigem, linhasContingencia; // rows per table
    double segundos = 0;
};

// Names under which the system opens the two files of the folder.
inline const QString kNomeOrigem = QStringLiteral("ORIGEM");
inline const QString kNomeContingencia = QStringLiteral("CONTINGENCIA");

// Writes ORIGEM.db (official database) and CONTINGENCIA.db (an older, partial copy with rows
// of its own and the audit triggers) into `pasta`, creating the folder when needed. Refuses
// existing files unless `substituir`. Throws std::runtime_error with a message for people.
ResultadoDemo CriarParDemo(const QString& pasta, const OpcoesDemo& opcoes);

} // namespace zuk::demo
