#include "SessaoCli.h"

#include "core/PastaLogs.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/DbError.h"
#include "erp/FiltroData.h"
#include "erp/Login.h"
#include "erp/PrepararBanco.h"
#include "erp/Sessao.h"
#include "erp/ValidacaoBancos.h"
#include "execucao/ExecucaoInterrompida.h"
#include "MensagensTerminal.h"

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

void Abrir(db::Connection& conexao, const QString& qual, const QString& nome) {
    try {
        conexao.open();
    } catch (const db::DbError& e) {
        throw FalhaCli(QStringLiteral("Não foi possível conectar ao banco %1 \"%2\": %3")
                           .arg(qual, nome, e.message()));
    }
}

} // namespace

void AbrirBancos(const OpcoesCli& opcoes, bool somenteLeitura) {
    const auto valor = [](const std::optional<QString>& opcao, const char* nome) {
        return opcao ? *opcao : LerRegistro(kChaveRegistro, QString::fromLatin1(nome));
    };
    const QString an = valor(opcoes.origem, "an");
    const QString bn = valor(opcoes.destino, "bn");
    CriarConexao(SlotConexao::Origem, an, valor(opcoes.origemHost, "ah"), somenteLeitura);
    CriarConexao(SlotConexao::Destino, bn, valor(opcoes.destinoHost, "bh"), somenteLeitura);
    Abrir(ConexaoOrigem(), QStringLiteral("de origem"), an);
    Abrir(ConexaoDestino(), QStringLiteral("de destino"), bn);
    // before ZUK prepares its tables in the origin, for every command
    const QString mesmoBanco = RecusaMesmoBanco(ConexaoOrigem(), ConexaoDestino());
    if (!mesmoBanco.isEmpty()) {
        MensagensTerminal().mostrarMensagem(mesmoBanco);
        throw Recusa{};
    }
}

namespace {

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
    const ResultadoLogin login =
        Acessar(ConexaoOrigem(), ConexaoDestino(), usuario, senha, mensagens, [] {});
    if (login.desfecho != DesfechoLogin::Aceito)
        throw Recusa{};
    const std::optional<QString> aviso =
        grava ? RecuperarExecucaoInterrompida() : DescreverTravaDestino();
    if (aviso)
        mensagens.mostrarMensagem(*aviso);

    const QDateTime agora = QDateTime::currentDateTime();
    if (grava)
        CarregarSessao(ConexaoOrigem(), usuario, sessao, agora);
    else
        LerSessao(ConexaoOrigem(), usuario, sessao, agora);
    // --filtro moves the box, which gives the date again; --data then stands for the field.
    if (opcoes.filtro) {
        sessao.parametros.ComboBoxID = *opcoes.filtro;
        sessao.dataFiltro = DataFiltroPosicao(sessao.parametros.ComboBoxID, agora);
    }
    if (opcoes.data)
        sessao.dataFiltro = *opcoes.data;
    return SessaoCli{usuario, sessao.configuracao, sessao.parametros, sessao.dataFiltro};
}

} // namespace

SessaoCli Entrar(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens) {
    return EntrarComo(opcoes, senha, mensagens, true);
}

SessaoCli EntrarSemGravar(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens) {
    return EntrarComo(opcoes, senha, mensagens, false);
}

} // namespace zuk::cli
