#pragma once

#include "core/Falhas.h"
#include "db/Connection.h"

#include <QString>

#include <memory>
#include <optional>

namespace zuk {

class BatimentoTrava;

// All on ConexaoDestino().

// Who holds the destination: one row of TBZUKTRAVA in the destination itself, so that every
// run sees it, from the window or zukcli, on this machine or another, on either backend.
struct TitularTrava {
    QString token; // this run's own mark: only it may beat or release the row
    QString usuario;
    QString maquina;
    qint64 processo = 0;
    QString inicio;        // ISO 8601 with offset
    qint64 batimento = 0;  // seconds since the epoch (UTC) of the holder's last sign of life
    bool triggers = false; // the run switches the destination's triggers off

    // A holder is alive while it beats; on this machine, also while its process exists.
    bool vivo(qint64 agora) const;
    QString descricao() const; // "usuário U, máquina M (processo P), desde I"
};

// Another run holds the destination: nothing has been written.
class TravaOcupada : public ErroZuk {
public:
    explicit TravaOcupada(const TitularTrava& titular);
};

// The holder of this machine's process for a run of `usuario`.
TitularTrava TitularDestaExecucao(const QString& usuario, bool triggers);

// The lock row as it stands, if any. Reads only.
std::optional<TitularTrava> LerTrava();
std::optional<TitularTrava> LerTrava(db::Connection& conexao);

// Removes a lock row whose holder is no longer alive, switching the destination's triggers
// back on first when its run had switched them off. Returns the holder it removed.
std::optional<TitularTrava> RemoverTravaAbandonada();

// The lock of one run on the destination, held from construction to liberar(). A lock left by
// a dead run is taken over (its triggers restored first); a live holder makes the constructor
// wait up to `esperarSegundos`, then throw TravaOcupada. A stop request ends the wait.
class TravaDestino {
public:
    TravaDestino(TitularTrava titular, int esperarSegundos);
    ~TravaDestino();
    TravaDestino(const TravaDestino&) = delete;
    TravaDestino& operator=(const TravaDestino&) = delete;

    const QString& token() const { return m_titular.token; }

    // The run ended with the triggers on again: the row goes.
    void liberar();
    // The run could not switch the triggers back on: the row stays, without a heartbeat, so
    // the next login (or run) finds it abandoned and switches them on.
    void abandonar();

private:
    TitularTrava m_titular;
    std::unique_ptr<BatimentoTrava> m_batimento;
    bool m_ativa = true;
};

} // namespace zuk
