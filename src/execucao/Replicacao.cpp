/*
 * Runs one replication from a request: company codes stored, plan checked and built, the optional
 * filter saved, copy options chosen, then the controlled run, with the face told of each moment.
 */
#include "Replicacao.h"

#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "EntradasDoPlano.h"
#include "erp/Parametros.h"
#include "OpcoesCopiaRegistro.h"
#include "plan/MontarListaTabelas.h"
#include "replication/VerificacaoPlano.h"

#include <QDateTime>

namespace zuk {

ResultadoExecucao Replicar(const PedidoReplicacao& pedido, FacesReplicacao& faces,
                           ResultadoReplicacao& resultado) {
    const TConfiguracao& c = pedido.configuracao;
    GuardarEmpresas(c.Config_EmpOficial, c.Config_EmpContingencia);
    const EntradasPlano entradas = EntradasDoPlano(c, pedido.parametros, G().EmpresaContingencia);
    // A table missing on either side stops here, before anything is written.
    VerificarTabelasDoPlano(PrepararPlano(entradas).tabelas);
    const Plano plano = MontarListaTabelas(entradas);
    faces.painel.lblRepTabela = QStringLiteral("Carregando Tabelas...");
    faces.planoMontado();
    if (pedido.filtro)
        GravarFiltro(ConexaoOrigem(), pedido.usuario, *pedido.filtro, faces.mensagens);

    AmbienteReplicacao ambiente{
        faces.painel, faces.progresso, faces.mensagens, faces.telas, c.Config_DesabilitaTrigger,
        pedido.data,  plano.limpezas};
    // A copy option given in the request wins over the machine's settings.
    ambiente.copia = pedido.copia ? *pedido.copia : OpcoesCopiaDoRegistro();
    G().InicioReplicacao = QDateTime::currentDateTime();
    faces.execucaoIniciada(ambiente.resultado);
    // Destructor guard: execucaoTerminada runs both on return and when the run throws, but only
    // once execucaoIniciada has returned normally.
    struct AoTerminar {
        FacesReplicacao& faces;
        ~AoTerminar() { faces.execucaoTerminada(); }
    } aoTerminar{faces};
    const ResultadoExecucao r = ExecutarReplicacaoControlada(
        ambiente, PedidoExecucao{pedido.usuario, pedido.esperarSegundos, pedido.programa});
    // The figures are copied out only on a normal return.
    resultado = ambiente.resultado;
    return r;
}

} // namespace zuk
