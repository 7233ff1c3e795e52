#pragma once

#include "db/ConnectionDefinition.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zuk {

// Keeps a lock row's heartbeat fresh from a thread of its own, on a connection of its own, so
// that a long step (a count, a box waiting for the user) never makes a live run look dead.
class BatimentoTrava {
public:
    BatimentoTrava(db::ConnectionDefinition destino, QString token);
    ~BatimentoTrava(); // stops and joins the thread

    BatimentoTrava(const BatimentoTrava&) = delete;
    BatimentoTrava& operator=(const BatimentoTrava&) = delete;

private:
    void executar();

    db::ConnectionDefinition m_destino;
    QString m_token;
    std::mutex m_mutex;
    std::condition_variable m_acordar;
    bool m_parar = false;
    std::thread m_thread;
};

// Seconds between two beats, and the silence after which a holder counts as gone: on another
// machine, and on this one while its process still exists.
inline constexpr int kIntervaloBatimento = 10;
inline constexpr int kBatimentoVencido = 120;
inline constexpr int kBatimentoVencidoAqui = 12 * 3600;

} // namespace zuk
