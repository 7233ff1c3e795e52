#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/query.h"
#include "erp/configuracao.h"
#include "erp/parametros.h"
#include "plan/MontarListaTabelas.h"
#include "ProgressoTerminal.h"
#include "replication/uReplicacaoLogica.h"
#include "ResumoReplicacao.h"
#include "SessaoCli.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <unistd.h>

namespace zuk::cli {

namespace {

// zukcli has no screens to switch between: the progress goes to stderr all along.
class TelasTerminal : public TelasReplicacao {
public:
    void mostrarTelaStatus() override {}
    void mostrarTelaReplicador() override {}
};

bool TabelaExiste(db::Connection& conexao, const QString& NomeTabela) {
    db::Query q(conexao,
                QStringLiteral("SELECT 1 FROM SYS.SYSTABLE WHERE table_name = :table_name"));
    q.setValue(QStringLiteral("table_name"), db::FieldKind::ftString,
               QString(NomeTabela).remove(QStringLiteral("DBA.")));
    q.open();
    return !q.eof();
}

// Every table the plan will copy must be in both databases before anything is written: the
// clean-ups empty destination tables before the run, and a table missing from either side
// would end the run after that, leaving them empty. Only the catalogues are read.
void VerificarTabelasDoPlano(const Plano& plano) {
    for (const TItemTabela& t : plano.tabelas) {
        if (!t.ApenasInserir && !t.ApenasAtualizar)
            continue;
        for (auto [conexao, papel] :
             {std::pair{&ConexaoOrigem(), "de origem"}, std::pair{&ConexaoDestino(), "de destino"}})
            if (!TabelaExiste(*conexao, t.NomeTabela))
                throw FalhaCli(
                    QStringLiteral("A tabela %1 do plano não existe no banco %2 \"%3\"; nada "
                                   "foi alterado")
                        .arg(t.NomeTabela, QString::fromLatin1(papel),
                             conexao->definition().database));
    }
}

ResumoReplicacao Resumo(const ResultadoReplicacao& resultado, double segundos) {
    ResumoReplicacao resumo;
    resumo.segundos = segundos;
    resumo.tabelas = QList<ContagemTabela>(resultado.tabelas.begin(), resultado.tabelas.end());
    return resumo;
}

} // namespace

int ComandoReplicar(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens) {
    AbrirBancos(opcoes);
    const SessaoCli sessao = Entrar(opcoes, senha, mensagens);

    // The steps of the window's "Replicar", in its order.
    CarregarEmpresas(sessao.configuracao.Config_EmpOficial,
                     sessao.configuracao.Config_EmpContingencia);
    const EntradasPlano entradas = EntradasDoPlano(sessao);
    VerificarTabelasDoPlano(PrepararPlano(entradas));
    MontarListaTabelas(entradas);
    PainelProgresso painel;
    painel.lblRepTabela = QStringLiteral("Carregando Tabelas...");
    if (opcoes.filtro)
        GravarFiltro(ConexaoOrigem(), sessao.usuario, *opcoes.filtro, mensagens);

    ProgressoTerminal progresso(stderr, isatty(STDERR_FILENO));
    TelasTerminal telas;
    AmbienteReplicacao ambiente{
        painel,     progresso, mensagens, telas, sessao.configuracao.Config_DesabilitaTrigger,
        sessao.data};
    G().InicioReplicacao = QDateTime::currentDateTime();
    QElapsedTimer relogio;
    relogio.start();
    progresso.iniciar(&ambiente.resultado);
    mensagens.antesDeMostrar([&progresso] { progresso.antesDeMensagem(); });

    const auto resumir = [&] {
        progresso.concluir();
        const ResumoReplicacao resumo = Resumo(ambiente.resultado, relogio.nsecsElapsed() / 1e9);
        Escrever(opcoes.json ? JsonResumo(resumo) : TextoResumo(resumo).toUtf8());
    };
    try {
        ProcessarReplicacao(ambiente);
    } catch (...) {
        // What was written before the failure stays written: say how far the run came.
        resumir();
        throw;
    }
    resumir();
    return ambiente.resultado.falhas > 0 ? SaidaConcluidaComFalhas : SaidaConcluida;
}

} // namespace zuk::cli
