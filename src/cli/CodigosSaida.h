#pragma once

namespace zuk::cli {

// What zukcli tells the shell. Scripts and nightly jobs rely on these numbers.
enum CodigoSaida : int {
    SaidaConcluida = 0,            // done, no row failed
    SaidaFalhou = 1,               // the run failed; rows written before stay written
    SaidaUsoErrado = 2,            // wrong usage
    SaidaAcessoRecusado = 3,       // login refused, access denied or the databases do not match
    SaidaConcluidaComFalhas = 4,   // done, but some rows or clean-ups could not be written
    SaidaDestinoOcupado = 5,       // another run holds the destination; nothing was done
    SaidaComDiferencas = 6,        // conferir: the destination differs from the origin
    SaidaInterrompidaSigint = 130, // stopped by Ctrl-C (SIGINT), ended cleanly
    SaidaInterrompidaSigterm = 143 // stopped by SIGTERM or SIGHUP, ended cleanly
};

// The code of a run stopped by a signal: 130 for SIGINT, 143 for the others.
int CodigoInterrupcao();

} // namespace zuk::cli
