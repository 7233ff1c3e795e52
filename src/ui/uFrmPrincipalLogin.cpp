// The login screen: its preparation after every successful connection, the login itself and
// the support box.
#include "core/uConfiguracao.h"
#include "erp/ConfiguracaoSistema.h"
#include "erp/Login.h"
#include "erp/PrepararBanco.h"
#include "erp/Sessao.h"
#include "execucao/ExecucaoInterrompida.h"
#include "uFrmPrincipal.h"
#include "ui_layTelaConfiguracao.h"
#include "ui_layTelaLogin.h"
#include "ui_layTelaReplicador.h"

namespace zuk {

namespace {

const QString kContatosSuporte = QStringLiteral("Suporte ZUK\n\n"
                                                "E-mail: suporte@zuk.example\n"
                                                "Telefone: +55 11 5555-0100\n"
                                                "Site: www.zuk.example");

} // namespace

QString TfrmTelaPrincipal::Usuario() const {
    return m_uiLogin->edtLoginUsuario->text();
}

void TfrmTelaPrincipal::PrepararLogin() {
    MostrarTela(m_telaLogin);
    PrepararBanco(ConexaoOrigem());
    CarregarEmpresas();
    m_uiLogin->edtLoginUsuario->setText(UsuarioLembrado());
    if (!m_uiLogin->edtLoginUsuario->text().isEmpty())
        m_uiLogin->edtLoginSenha->setFocus();
    else
        m_uiLogin->edtLoginUsuario->setFocus();
}

void TfrmTelaPrincipal::btnAcessarClick() {
    const ResultadoLogin resultado =
        Acessar(ConexaoOrigem(), ConexaoDestino(), Usuario(), m_uiLogin->edtLoginSenha->text(),
                m_caixa, [this] { Encerrar(); });
    switch (resultado.desfecho) {
    case DesfechoLogin::Recusado:
        m_uiLogin->edtLoginUsuario->setFocus();
        m_uiLogin->edtLoginUsuario->selectAll();
        return;
    case DesfechoLogin::BancosDiferentes:
    case DesfechoLogin::Negado:
        return;
    case DesfechoLogin::Aceito:
        break;
    }
    // The controls are the working copy: they take what the login loads.
    TSessao sessao;
    sessao.configuracao = LerConfiguracao();
    sessao.parametros = LerParametros();
    CarregarSessao(ConexaoOrigem(), Usuario(), sessao, QDateTime::currentDateTime());
    MostrarConfiguracao(sessao.configuracao);
    MostrarParametros(sessao.parametros);
    AplicarConfiguracao();
    m_uiReplicador->edtData->setText(sessao.dataFiltro);
    MostrarTela(m_telaReplicador);
    if (const std::optional<QString> aviso = RecuperarExecucaoInterrompida())
        m_caixa.mostrarMensagem(*aviso);
    MostrarUltimaReplicacao(); // after the recovery, which may close a dead run's record
}

void TfrmTelaPrincipal::edtLoginSenhaKeyDown(int tecla) {
    if (EnterAcessa(tecla, m_uiLogin->edtLoginSenha->text()))
        btnAcessarClick();
}

// The support box only tells how to reach us: nothing behind the login opens from here.
void TfrmTelaPrincipal::btnSuporteClick() {
    m_caixa.mostrarMensagem(kContatosSuporte);
}

void TfrmTelaPrincipal::btnConfiguracoesClick() {
    if (PodeAbrirConfiguracao(m_caixa))
        MostrarTela(m_telaConfiguracao);
}

} // namespace zuk
