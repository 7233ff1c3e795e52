/*
 * Connects zukcli to the origin and destination databases and logs a user in the way the window
 * does. PrepararArgumentos stores the debug and log switches in G() and readies the log folder.
 * AbrirBancos, or AbrirDestino for commands that only read history, creates and opens the
 * connections that the login then reaches through ConexaoOrigem and ConexaoDestino. Entrar and
 * EntrarSemGravar share EntrarComo, which differs only in whether the origin is prepared, an
 * interrupted run is recovered and the session is stored. Failures leave as FalhaCli with a
 * message, or as Recusa once the refusal has been shown.
 */
#include "SessaoCli.h"

#include "core/PastaLogs.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/DbError.h"
#include "erp/ConfiguracaoSistema.h"
#include "erp/FiltroData.h"
#include "erp/Login.h"
#include "erp/PrepararBanco.h"
#include "erp/Sessao.h"
#include "erp/ValidacaoBancos.h"
#include "execucao/EntradasDoPlano.h"
#include "execucao/ExecucaoInterrompida.h"
#include "MensagensTerminal.h"
#include "plan/PlanoReplicacao.h"

#include <QDateTime>

namespace zuk::cli {

void PrepararArgumentos(const OpcoesCli& opcoes) {
    Argumentos argumentos;
    argumentos.primeiro = opcoes.debug ? QStringLiteral("DEBUG") : QString();
    argumentos.segundo = opcoes.log ? QStringLiteral("LOG") : QString();
    G().argumentos = argumentos;
    CriarPastaLogs(argumentos);
    // A log folder that cannot be used ends the command now, before anything is written,
    // rather than a run at its first refused row.
    if (argumentos.gravaLogs())
        VerificarPastaLogs();
}

namespace {

// A DbError while opening is rethrown as a FalhaCli that names which database (origin or
// destination) and its name, with the driver's message.
void Abrir(db::Connection& conexao, const QString& qual, const QString& nome) {
    try {
        conexao.open();
    } catch (const db::DbError& e) {
        throw FalhaCli(QStringLiteral("Não foi possível conectar ao banco %1 \"%2\": %3")
                           .arg(qual, nome, e.message()));
    }
}

// The command-line option wins when given; otherwise the address is read from the registry under
// kChaveRegistro with the given key name.
QString Endereco(const std::optional<QString>& opcao, const char* nome) {
    return opcao ? *opcao : LerRegistro(kChaveRegistro, QString::fromLatin1(nome));
}

} // namespace

// Only the destination slot is created and opened; the origin connection is not touched.
void AbrirDestino(const OpcoesCli& opcoes) {
    const QString bn = Endereco(opcoes.destino, "bn");
    CriarConexao(SlotConexao::Destino, bn, Endereco(opcoes.destinoHost, "bh"));
    Abrir(ConexaoDestino(), QStringLiteral("de destino"), bn);
}

void AbrirBancos(const OpcoesCli& opcoes, bool somenteLeitura) {
    const QString an = Endereco(opcoes.origem, "an");
    const QString bn = Endereco(opcoes.destino, "bn");
    // Both connections are defined before either is opened, so if the origin fails to open, the
    // destination is defined but left unopened.
    CriarConexao(SlotConexao::Origem, an, Endereco(opcoes.origemHost, "ah"), somenteLeitura);
    CriarConexao(SlotConexao::Destino, bn, Endereco(opcoes.destinoHost, "bh"), somenteLeitura);
    Abrir(ConexaoOrigem(), QStringLiteral("de origem"), an);
    Abrir(ConexaoDestino(), QStringLiteral("de destino"), bn);
    // before ZUK prepares its tables in the origin, for every command
    const QString mesmoBanco = RecusaMesmoBanco(ConexaoOrigem(), ConexaoDestino());
    // A non-empty text means the refusal applies; it is shown through a MensagensTerminal made
    // here, because no Mensagens is passed to this function.
    if (!mesmoBanco.isEmpty()) {
        MensagensTerminal().mostrarMensagem(mesmoBanco);
        throw Recusa{};
    }
}

namespace {

// The tables this user's run would copy, as the run builds them.
DesdeUltima DesdeUltimaDoPlano(const SessaoCli& s) {
    // The configuration's company codes are stored before the plan's entries are built, and those
    // entries also read G().EmpresaContingencia.
    GuardarEmpresas(s.configuracao.Config_EmpOficial, s.configuracao.Config_EmpContingencia);
    const TListaTabelas tabelas =
        PrepararPlano(EntradasDoPlano(s.configuracao, s.parametros, G().EmpresaContingencia))
            .tabelas;
    // Any std::exception while reading the history becomes a FalhaCli that points the user to
    // --filtro or --data instead.
    try {
        return CalcularDesdeUltima(ConexaoDestino(), tabelas);
    } catch (const std::exception&) {
        throw FalhaCli(QStringLiteral("Não foi possível ler o histórico do banco de destino para "
                                      "--desde-ultima: %1. Use --filtro ou --data.")
                           .arg(MensagemDaFalha(std::current_exception())));
    }
}

SessaoCli EntrarComo(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens,
                     bool grava) {
    TSessao sessao;
    // The login preparation: ZUK settles itself into the origin, and the company codes are
    // the configuration fields' initial ones until the configuration is loaded.
    if (grava)
        PrepararBanco(ConexaoOrigem());
    else
        ConferirPreparacaoZuk(ConexaoOrigem());
    GuardarEmpresas(sessao.configuracao.Config_EmpOficial,
                    sessao.configuracao.Config_EmpContingencia);

    const QString usuario = UsuarioDigitado(opcoes.usuario);
    // An empty callback is passed, so nothing extra runs during the login.
    const ResultadoLogin login =
        Acessar(ConexaoOrigem(), ConexaoDestino(), usuario, senha, mensagens, [] {});
    // Any outcome other than Aceito ends the command; Acessar was given `mensagens`, through which
    // the refusal is told.
    if (login.desfecho != DesfechoLogin::Aceito)
        throw Recusa{};
    // A writing login recovers a run left interrupted, while a read-only login only describes the
    // destination's lock; either may return a text to show.
    const std::optional<QString> aviso =
        grava ? RecuperarExecucaoInterrompida() : DescreverTravaDestino();
    if (aviso)
        mensagens.mostrarMensagem(*aviso);

    // One timestamp serves both the session load and the filter position, so they agree on what
    // "now" is.
    const QDateTime agora = QDateTime::currentDateTime();
    if (grava)
        CarregarSessao(ConexaoOrigem(), usuario, sessao, agora);
    else
        LerSessao(ConexaoOrigem(), usuario, sessao, agora);
    // --filtro moves the box, which gives the date again; --data then stands for the field.
    if (opcoes.filtro) {
        // The box position is replaced and the date is recomputed from it relative to the same
        // `agora`.
        sessao.parametros.ComboBoxID = *opcoes.filtro;
        sessao.dataFiltro = DataFiltroPosicao(sessao.parametros.ComboBoxID, agora);
    }
    // --data is applied after --filtro, so when both are given, --data sets the date.
    if (opcoes.data)
        sessao.dataFiltro = *opcoes.data;
    SessaoCli s{usuario, sessao.configuracao, sessao.parametros, sessao.dataFiltro, {}};
    // --desde-ultima replaces whatever date --filtro or --data produced, and keeps the reason in
    // desdeUltima.
    if (opcoes.desdeUltima) {
        s.desdeUltima = DesdeUltimaDoPlano(s);
        s.data = s.desdeUltima->data;
    }
    return s;
}

} // namespace

SessaoCli Entrar(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens) {
    return EntrarComo(opcoes, senha, mensagens, true);
}

SessaoCli EntrarSemGravar(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens) {
    return EntrarComo(opcoes, senha, mensagens, false);
}

} // namespace zuk::cli
