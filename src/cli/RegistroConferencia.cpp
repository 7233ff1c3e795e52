/*
 * Records a finished check in the destination's history through HistoricoExecucao. The check's
 * start is passed first. Then each compared table is replayed as started and finished, and
 * terminar is called with the totals. The run number and any warnings gathered along the way are
 * handed back to the caller.
 */
#include "RegistroConferencia.h"

#include "core/uConfiguracao.h"
#include "execucao/HistoricoExecucao.h"
#include "replication/CopiadorTabela.h"

namespace zuk::cli {

qint64 RegistrarConferencia(const RelatorioConferencia& relatorio, const QString& status,
                            QStringList& avisos) {
    // The check's own connections only read: the record goes through one that may write.
    db::ConnectionDefinition definicao = ConexaoDestino().definition();
    // The copy of the destination's definition has readOnly cleared, so this one connection can
    // write the record.
    definicao.readOnly = false;
    db::Connection conexao(definicao);

    InicioExecucao inicio;
    inicio.tipo = kTipoConferencia;
    inicio.programa = QStringLiteral("zukcli");
    inicio.usuario = relatorio.usuario;
    inicio.dataFiltro = relatorio.data;
    inicio.inicio = relatorio.inicio;
    QString avisoDias;
    inicio.diasRetencao = DiasHistorico(&avisoDias);
    // A warning about the retention days is passed back rather than stopping the record.
    if (!avisoDias.isEmpty())
        avisos << avisoDias;
    HistoricoExecucao historico(conexao, inicio);

    const ResultadoConferencia& r = relatorio.conferencia;
    for (const ConferenciaTabela& t : r.tabelas) {
        historico.tabelaIniciada(t.nomeTabela, false);
        ContagemTabela contagem{t.nomeTabela};
        contagem.lidas = t.lidasOrigem;
        contagem.falhas = t.diferencas();
        // A table that could not be compared is marked as not complete, and its differences stand
        // as its failures.
        historico.tabelaTerminada(contagem, t.erro.isEmpty());
    }
    FimExecucao fim;
    fim.status = status;
    fim.fim = relatorio.fim;
    fim.lidas = r.lidasOrigem;
    fim.falhas = r.diferencas();
    fim.erro = relatorio.erro;
    historico.terminar(fim);
    avisos << historico.avisos();
    return historico.id();
}

} // namespace zuk::cli
