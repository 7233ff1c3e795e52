#pragma once

#include <QString>

#include <vector>

namespace zuk {

// One clean-up of the destination that the configuration asks for: the statement that empties
// the contingency company's rows of a table before the run copies that table again. It runs
// only when the run puts the rows back (the table's entry inserts), right before that table's
// copy and together with it, so whatever stops the run never leaves the table emptied.
struct Limpeza {
    QString NomeTabela; // the table it empties, as the plan names it
    QString sql;
    bool executar = false; // false: skipped, for `motivo`
    QString motivo;

    // What the run did with it.
    bool executada = false;
    int linhas = 0; // rows deleted
    QString erro;   // the database's message when it failed
};

using Limpezas = std::vector<Limpeza>;

} // namespace zuk
