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

Medida MedirMotor(const QString& pasta, const QByteArray& driver, const OpcoesCopia& copia) {
    qputenv("ZUK_DADOS", pasta.toUtf8());
    qputenv("ZUK_DRIVER", driver);
    qputenv("ZUK_ODBC_DRIVER", "SQLite3");
    qunsetenv("ZUK_ODBC_CONEXAO");
    CriarConexao(SlotConexao::Origem, QStringLiteral("ORIGEM"), QString());
    CriarConexao(SlotConexao::Destino, QStringLiteral("CONTINGENCIA"), QString());
    ListaTabelas() = PlanoCompleto();
    PainelProgresso painel;
    SemTela sem;
    AmbienteReplicacao ambiente{painel, sem, sem, sem, true, kDataGeral};
    ambiente.copia = copia;
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    const Medida m{r.lidas,
                   r.inseridas + r.atualizadas,
                   r.falhas,
                   0,
                   qint64(ConexaoOrigem().statementCount()),
                   qint64(ConexaoDestino().statementCount()),
                   r.iguais};
    LiberarConexoes();
    return m;
}

} // namespace zuk::bench
