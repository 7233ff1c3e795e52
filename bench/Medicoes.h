#pragma once

#include <QString>

namespace zuk::bench {

// Rows read from the origin by one measured method, and what it wrote.
struct Medida {
    qint64 linhas = 0;
    qint64 escritas = 0;
    qint64 falhas = 0;
};

// A: a bare SQLite loop doing what the engine does with every switch on and the "Geral" window:
// both counts per table, the origin select, and per origin row one existence count and one
// UPDATE or INSERT, each statement prepared once, in autocommit, with the trigger option off.
Medida MedirLaco(const QString& origem, const QString& destino);

// B: the engine itself, headless, over the same plan; D: the same with the run's history
// recorded in the destination, as every run from the window or zukcli records it.
Medida MedirMotor(const QString& pasta, bool comHistorico);

// C: the bulk limit: INSERT OR REPLACE ... SELECT through ATTACH, table by table, under the
// same change filters.
Medida MedirEmBloco(const QString& origem, const QString& destino);

} // namespace zuk::bench
