/*
 * Implements the two commands that change stored settings: parametros, for the user's switches,
 * and configuracao, for the system's. ValidarColunas runs before the password is read and refuses
 * any --ligar or --desligar name that the lookup does not know. Each command then opens the
 * databases, logs in, switches the named columns on the session's copy and saves only when
 * something was asked. It always ends by reading the row back from the origin and printing every
 * column through the tables of member pointers.
 */
#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "erp/ConfiguracaoSistema.h"
#include "erp/Login.h"
#include "erp/Parametros.h"
#include "SessaoCli.h"

namespace zuk::cli {

namespace {

// Each switch is listed as "1" or "0".
QString Bit(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// A field width of -30 pads the column name on the right to 30 characters, so the values line up;
// p.*c.chave reads the bool member that the table entry points to.
QString TextoParametros(const QString& usuario, const TParametros& p) {
    QString texto = QStringLiteral("Parâmetros de %1:\n").arg(usuario);
    for (const ColunaParametro& c : kColunasParametros)
        texto +=
            QStringLiteral("  %1 = %2\n").arg(QLatin1String(c.coluna), -30).arg(Bit(p.*c.chave));
    texto += QStringLiteral("  %1 = %2\n").arg(QStringLiteral("ComboBoxID"), -30).arg(p.ComboBoxID);
    return texto;
}

QString TextoConfiguracao(const TConfiguracao& c) {
    QString texto = QStringLiteral("Configuração:\n");
    for (const ColunaConfiguracao& col : kColunasConfiguracao)
        texto += QStringLiteral("  %1 = %2\n")
                     .arg(QLatin1String(col.coluna), -30)
                     .arg(Bit(c.*col.caixa));
    texto += QStringLiteral("  %1 = %2\n")
                 .arg(QStringLiteral("Config_EmpOficial"), -30)
                 .arg(c.Config_EmpOficial);
    texto += QStringLiteral("  %1 = %2\n")
                 .arg(QStringLiteral("Config_EmpContingencia"), -30)
                 .arg(c.Config_EmpContingencia);
    return texto;
}

// Turns the named switches on and off; every name was checked by ValidarColunas.
template <typename Valor, typename Busca>
void Aplicar(const OpcoesCli& opcoes, Valor& valor, Busca busca) {
    // Parsing refuses a name that is in both lists (compared without case), so the order of these
    // two loops never decides a value.
    for (const QString& nome : opcoes.ligar)
        *busca(valor, nome) = true;
    for (const QString& nome : opcoes.desligar)
        *busca(valor, nome) = false;
}

} // namespace

void ValidarColunas(const OpcoesCli& opcoes) {
    for (const QStringList* lista : {&opcoes.ligar, &opcoes.desligar})
        for (const QString& nome : *lista) {
            // Fresh objects for each name: the lookups need something to point into, and only
            // whether they return null matters here.
            TParametros p;
            TConfiguracao c;
            // Any command other than parametros is checked against TBZUKCONFIG; for commands
            // without --ligar or --desligar both lists are empty and nothing is checked.
            const bool conhecida = opcoes.comando == Comando::Parametros
                                       ? ChaveParametro(p, nome) != nullptr
                                       : CaixaConfiguracao(c, nome) != nullptr;
            if (!conhecida)
                throw ErroUso(QStringLiteral("Coluna desconhecida de %1: %2")
                                  .arg(opcoes.comando == Comando::Parametros
                                           ? QStringLiteral("TBZUKPARAMETROS")
                                           : QStringLiteral("TBZUKCONFIG"),
                                       nome));
        }
}

int ComandoParametros(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens) {
    AbrirBancos(opcoes);
    SessaoCli sessao = Entrar(opcoes, senha, mensagens);
    // With neither option given, nothing is saved and the command only lists the stored values.
    if (!opcoes.ligar.isEmpty() || !opcoes.desligar.isEmpty()) {
        Aplicar(opcoes, sessao.parametros, ChaveParametro);
        // "Gravar": the save tells its own outcome.
        if (!GravarParametros(ConexaoOrigem(), sessao.usuario, sessao.parametros, mensagens))
            return SaidaFalhou;
    }
    // The listing comes from the origin and not from the session, so it shows what was actually
    // stored; with no row, the defaults of TParametros are printed.
    const auto guardados = LerParametrosUsuario(ConexaoOrigem(), sessao.usuario);
    Escrever(TextoParametros(sessao.usuario, guardados.value_or(TParametros{})));
    return SaidaConcluida;
}

int ComandoConfiguracao(const OpcoesCli& opcoes, const QString& senha,
                        MensagensTerminal& mensagens) {
    AbrirBancos(opcoes);
    SessaoCli sessao = Entrar(opcoes, senha, mensagens);
    // Access is checked after login and before any change, and a refusal exits with
    // SaidaAcessoRecusado.
    if (!PodeAbrirConfiguracao(mensagens))
        return SaidaAcessoRecusado;
    TConfiguracao& c = sessao.configuracao;
    Aplicar(opcoes, c, CaixaConfiguracao);
    if (opcoes.empresaOficial)
        c.Config_EmpOficial = *opcoes.empresaOficial;
    if (opcoes.empresaContingencia)
        c.Config_EmpContingencia = *opcoes.empresaContingencia;
    // A company code on its own counts as a change, even without --ligar or --desligar.
    const bool mudou = !opcoes.ligar.isEmpty() || !opcoes.desligar.isEmpty() ||
                       opcoes.empresaOficial || opcoes.empresaContingencia;
    if (mudou) {
        // "Gravar": both company codes checked against the origin, then the save.
        switch (SalvarConfiguracao(ConexaoOrigem(), c, mensagens).desfecho) {
        case DesfechoConfiguracao::Salva:
            break;
        case DesfechoConfiguracao::EmpresaOficialInvalida:
        case DesfechoConfiguracao::EmpresaContingenciaInvalida:
            // A company code that the origin rejects is reported as wrong usage, not as a failure.
            return SaidaUsoErrado;
        case DesfechoConfiguracao::Falhou:
            return SaidaFalhou;
        }
    }
    // Read back as for parametros; the defaults of TConfiguracao are printed when nothing is
    // stored.
    Escrever(TextoConfiguracao(LerConfiguracaoSistema(ConexaoOrigem()).value_or(TConfiguracao{})));
    return SaidaConcluida;
}

} // namespace zuk::cli
