#pragma once

#include "replication/uReplicacaoLogica.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <exception>

namespace zuk {

// How a run ended.
enum class StatusExecucao { Concluida, ConcluidaComFalhas, Falhou, Interrompida };

// "concluida", "concluida_com_falhas", "falhou", "interrompida".
QString TextoStatus(StatusExecucao status);
// The same for people: "concluída", "concluída com falhas", "falhou", "interrompida"; the
// history's "em_andamento" is "em andamento", and a word it does not know stays as it is.
QString DescricaoStatus(StatusExecucao status);
QString DescricaoStatus(const QString& texto);

struct ResultadoExecucao {
    StatusExecucao status = StatusExecucao::Falhou;
    QString erro;             // the failure's message; empty when none
    std::exception_ptr falha; // the failure itself, for the caller's own report
    QDateTime inicio;
    QDateTime fim;
    qint64 execucao = 0; // the run's number in the destination's history; 0 when not recorded
    QStringList avisos;  // what went wrong with the history, for the caller to tell
};

// What a run needs besides the engine's environment.
struct PedidoExecucao {
    QString usuario;         // the holder shown to other runs
    int esperarSegundos = 0; // how long to wait for another run to end
    QString programa = {};   // "zuk" or "zukcli", for the history
};

// One replication as both the window and zukcli run it: the destination's lock taken (an
// abandoned one taken over, its triggers restored), the run recorded in the destination's
// history (HistoricoExecucao) while ProcessarReplicacao runs under the lock, and the lock
// released once the triggers are on again (else left for the next login to restore them). The
// history never changes the run's outcome: its troubles are in the result's `avisos`.
// Throws TravaOcupada, before anything is written, when another run holds the destination (and
// the log folder's error when LOG is on and the folder cannot be used). The
// run's own failure or stop does not throw: it is in the result, with the engine's figures in
// ambiente.resultado.
ResultadoExecucao ExecutarReplicacaoControlada(AmbienteReplicacao& ambiente,
                                               const PedidoExecucao& pedido);

} // namespace zuk
