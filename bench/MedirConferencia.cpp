/*
 * Runs the check over the full plan, with both connections opened read-only from the given folder.
 * Rows read on each side become linhas and lidasDestino, and differences become falhas. Any table
 * the check could not compare aborts the measurement.
 */
#include "core/uConfiguracao.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/ConferenciaPlano.h"

namespace zuk::bench {

Medida MedirConferencia(const QString& pasta) {
    qputenv("ZUK_DADOS", pasta.toUtf8());
    CriarConexao(SlotConexao::Origem, QStringLiteral("ORIGEM"), QString(), true);
    CriarConexao(SlotConexao::Destino, QStringLiteral("CONTINGENCIA"), QString(), true);
    ResultadoConferencia r;
    ConferirPlano(PlanoCompleto(), kDataGeral, 10, r);
    LiberarConexoes();
    if (r.tabelasComErro > 0)
        throw std::runtime_error("a conferência não conferiu todas as tabelas");
    return Medida{r.lidasOrigem, 0, r.diferencas(), 0, r.lidasDestino};
}

} // namespace zuk::bench
