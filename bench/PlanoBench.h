#pragma once

#include "replication/TItemTabela.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zuk::bench {

// One plan entry with its column lists settled the way the engine settles them, for the
// baselines that talk to SQLite directly.
struct TabelaBench {
    TItemTabela item;
    QStringList colunas;
    QStringList atualizadas;
    QStringList chave;
    QString textoColunas; // the column list exactly as the engine's select receives it
};

// The date of the "Geral" window.
inline const QString kDataGeral = QStringLiteral("1900-01-01");

// The plan with every switch and box on, without its clean-up statements.
TListaTabelas PlanoCompleto();

// The entries with a switch on and their column lists (discovered ones from the origin's own
// schema through `pragma table_info`, minus the ignore list).
std::vector<TabelaBench> ResolverColunas(const TListaTabelas& plano, const QString& origem);

} // namespace zuk::bench
