#include "core/Progresso.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/uReplicacaoLogica.h"

namespace zuk::bench {

namespace {

// Headless: nothing to paint, no box to show, no screen to switch.
struct SemTela : Progresso, Mensagens, TelasReplicacao {
    void linhaProcessada(const PainelProgresso&) override {}
    void mostrarMensagem(const QString&) override {}
    void mostrarTelaStatus() override {}
    void mostrarTelaReplicador() override {}
};

} // namespace

Medida MedirMotor(const QString& pasta) {
    qputenv("ZUK_DADOS", pasta.toUtf8());
    CriarConexao(SlotConexao::Origem, QStringLiteral("ORIGEM"), QString());
    CriarConexao(SlotConexao::Destino, QStringLiteral("CONTINGENCIA"), QString());
    ListaTabelas() = PlanoCompleto();
    PainelProgresso painel;
    SemTela sem;
    AmbienteReplicacao ambiente{painel, sem, sem, sem, true, kDataGeral};
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    LiberarConexoes();
    return Medida{r.lidas, r.inseridas + r.atualizadas, r.falhas};
}

} // namespace zuk::bench
