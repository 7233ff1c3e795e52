/*
 * Keeps one process-wide stop request as an atomic int: -1 means none, 0 a request from the
 * window, and a positive value the signal that asked. Relaxed order is used because no other data
 * is published through it.
 */
#include "Parada.h"

#include <atomic>

namespace zuk {

namespace {

// Lock-free, so a signal handler may write it.
std::atomic<int> g_pedido{-1};
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

void PedirParada(int sinal) {
    g_pedido.store(sinal, std::memory_order_relaxed);
}

bool ParadaPedida() {
    return g_pedido.load(std::memory_order_relaxed) >= 0;
}

int SinalDaParada() {
    const int sinal = g_pedido.load(std::memory_order_relaxed);
    // Returns 0 both for a window request and when nothing was asked.
    return sinal > 0 ? sinal : 0;
}

void LimparParada() {
    g_pedido.store(-1, std::memory_order_relaxed);
}

ReplicacaoInterrompida::ReplicacaoInterrompida()
    : ErroZuk(QStringLiteral("Replicação interrompida a pedido do usuário.")) {}

void VerificarParada() {
    if (ParadaPedida())
        throw ReplicacaoInterrompida();
}

} // namespace zuk
