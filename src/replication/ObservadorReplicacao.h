#pragma once

#include "db/FieldKind.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace zuk {

struct ContagemTabela;

// One key column of a row, with the value the origin row holds in it.
struct ValorChave {
    QString coluna;
    db::FieldKind kind = db::FieldKind::ftUnknown;
    QVariant valor; // null for NULL
};

// A row the destination did not take (or a clean-up it refused): the table, what was tried
// ("insert", "update", "limpeza"; "retida": an invoice item kept out because the destination
// holds it under a header that is not closed, not a failure), every key column with its value, and
// the database's message.
struct LinhaRecusada {
    QString NomeTabela;
    QString operacao;
    std::vector<ValorChave> chave; // empty for a clean-up
    QString mensagem;
    QString detalhe; // a clean-up's statement
};

inline const QString kOperacaoInsert = QStringLiteral("insert");
inline const QString kOperacaoUpdate = QStringLiteral("update");
inline const QString kOperacaoLimpeza = QStringLiteral("limpeza");
inline const QString kOperacaoRetida = QStringLiteral("retida");

// Whoever keeps a record of the run (the history in the destination) hears of each table and
// each refused row as the run goes. Implementations never throw: a record that cannot be kept
// must not change the run.
class ObservadorReplicacao {
public:
    virtual ~ObservadorReplicacao() = default;
    // A table's copy begins; `emTransacao`: its clean-ups and copy run in one transaction on
    // the destination, which may still be undone.
    virtual void tabelaIniciada(const QString& NomeTabela, bool emTransacao) = 0;
    virtual void linhaRecusada(const LinhaRecusada& linha) = 0;
    // The table's copy ended: `completa` when it went through all its rows (refused ones
    // included) and, with a transaction, that was committed.
    virtual void tabelaTerminada(const ContagemTabela& contagem, bool completa) = 0;
};

} // namespace zuk
