#pragma once

#include "replication/CopiadorTabela.h"

#include <QString>

namespace zuk::bench {

// Rows read from the origin by one measured method, what it wrote, and the statements it sent
// to each database (-1: not counted; on a server every statement is a round trip); a check also
// tells the destination's rows it read.
struct Medida {
    qint64 linhas = 0;
    qint64 escritas = 0;
    qint64 falhas = 0;
    qint64 retidas = 0; // invoice items kept out by their header, not failures
    qint64 lidasDestino = 0;
    qint64 comandosOrigem = -1;
    qint64 comandosDestino = -1;
    qint64 iguais = 0; // rows left alone because they already held the origin's values
};

// A: a bare SQLite loop doing what the engine does with every switch on and the "Geral" window:
// both counts per table, the origin select, and per origin row one existence count and one
// UPDATE or INSERT, each statement prepared once, in autocommit, with the trigger option off.
Medida MedirLaco(const QString& origem, const QString& destino);

// B: the engine itself, headless, over the same plan, on the embedded backend ("SQLITE"); O: the
// same through the ODBC backend ("ODBC"), the two files reached as SQLite data sources of
// unixODBC's SQLite driver; H: B with the run's history recorded in the destination, as every
// run from the window or zukcli records it. D and E: the engine's fast path (`copia`), without
// and with `pularIguais`.
Medida MedirMotor(const QString& pasta, const QByteArray& driver, const OpcoesCopia& copia = {},
                  bool comHistorico = false);

// P: the peer a user with two SQLite files would pick: for every plan table, sqldiff
// --primarykey --table T from the contingency to the origin, the whole output then applied by
// the sqlite3 shell in one transaction (every row made equal, rows the origin lacks deleted).
// Its processes' time and memory are its own; `linhas` counts the origin rows under the plan's
// filters, as for the others.
Medida MedirPar(const QString& origem, const QString& destino);

// K: the check (ConferirPlano) over the same plan, both connections read-only; its `falhas`
// are the differences it found.
Medida MedirConferencia(const QString& pasta);

// L: the check's floor: a bare SQLite loop running the check's two ordered reads per table and
// touching every column of every row, without converting or comparing anything.
Medida MedirLeituraOrdenada(const QString& origem, const QString& destino);

// C: the bulk limit: INSERT OR REPLACE ... SELECT through ATTACH, table by table, under the
// same change filters.
Medida MedirEmBloco(const QString& origem, const QString& destino);

} // namespace zuk::bench
