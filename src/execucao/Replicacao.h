#pragma once

#include "erp/ConfiguracaoSistema.h"
#include "erp/Parametros.h"
#include "ExecucaoReplicacao.h"

#include <QString>

#include <functional>
#include <optional>

namespace zuk {

// What "Replicar" is asked with: the working copy of the logged-in user's configuration and
// switches, the date filter's position to store (when given) and the date text, and how long to
// wait for another run on the same destination.
struct PedidoReplicacao {
    QString usuario;
    TConfiguracao configuracao;
    TParametros parametros;
    std::optional<int> filtro;
    QString data; // yyyy-mm-dd, or empty for no date
    int esperarSegundos = 0;
    QString programa = {}; // "zuk" or "zukcli", for the history
    // Row by row or the fast path; none: as this machine's settings say (OpcoesCopiaDoRegistro).
    std::optional<OpcoesCopia> copia = std::nullopt;
};

// Where a replication shows itself: the progress panel and display, the message boxes, the
// screens, and the moments the face may act on (the plan is built; the run begins, with its
// figures as they will grow; the run is over, its figures still live).
struct FacesReplicacao {
    PainelProgresso& painel;
    Progresso& progresso;
    Mensagens& mensagens;
    TelasReplicacao& telas;
    std::function<void()> planoMontado = [] {};
    std::function<void(const ResultadoReplicacao&)> execucaoIniciada = [](const auto&) {};
    std::function<void()> execucaoTerminada = [] {};
};

// The steps of "Replicar", the same for the window and zukcli: the company codes from the
// configuration, every table of the plan checked in both databases, the plan built, the date
// filter's position stored for the user, the starting moment noted, and the run under the
// destination's lock (ExecutarReplicacaoControlada). A failure before the run (a missing
// table, a lock held by another run) is thrown, nothing written; the run's own outcome is in
// the result, its figures in `resultado`.
ResultadoExecucao Replicar(const PedidoReplicacao& pedido, FacesReplicacao& faces,
                           ResultadoReplicacao& resultado);

} // namespace zuk
