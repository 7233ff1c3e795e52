/*
 * Loads, stores and checks the single-row system configuration. The kColunasConfiguracao table of
 * member pointers drives the load, the save and the lookup by name, so each boolean box always
 * goes through one column name; the two company codes are handled apart as strings.
 * SalvarConfiguracao checks both codes against the company register before GravarConfiguracao
 * runs, and turns a std::exception from the write into a shown message and a Falhou outcome.
 * GuardarEmpresas only copies the codes into the global state returned by G().
 */
#include "ConfiguracaoSistema.h"

#include "Consulta.h"
#include "core/Falhas.h"
#include "core/LiteralSQL.h"
#include "core/uGlobals.h"
#include "db/Query.h"

namespace zuk {

// A linear scan of the eleven entries. For example "config_custo" matches "Config_Custo" and
// returns &configuracao.Config_Custo; the pointer is only valid while the caller's object lives.
bool* CaixaConfiguracao(TConfiguracao& configuracao, const QString& coluna) {
    for (const ColunaConfiguracao& c : kColunasConfiguracao)
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return &(configuracao.*c.caixa);
    return nullptr;
}

// SELECT * has no ORDER BY, and only the row the cursor lands on first is read.
std::optional<TConfiguracao> LerConfiguracaoSistema(db::Connection& conexao) {
    db::Query consulta(conexao, QStringLiteral("SELECT * FROM TBZUKCONFIG"));
    consulta.open();
    // eof right after open means the table has no row at all.
    if (consulta.eof())
        return std::nullopt;
    // The defaults do not survive when a row exists: every box and both codes are overwritten
    // below.
    TConfiguracao configuracao;
    for (const ColunaConfiguracao& c : kColunasConfiguracao)
        configuracao.*c.caixa = consulta.field(QLatin1String(c.coluna)).asBoolean();
    configuracao.Config_EmpOficial = consulta.field(QStringLiteral("Config_EmpOficial")).asString();
    configuracao.Config_EmpContingencia =
        consulta.field(QStringLiteral("Config_EmpContingencia")).asString();
    return configuracao;
}

void GravarConfiguracao(db::Connection& conexao, const TConfiguracao& configuracao,
                        Mensagens& mensagens) {
    // No WHERE clause: the one row is every row. Config_InfoContabil is written too, so that
    // every box the load reads is also stored.
    db::Query consulta(
        conexao,
        QStringLiteral(
            "UPDATE tbzukconfig SET Config_CentroDeCusto = :Config_CentroDeCusto, Config_Custo = "
            ":Config_Custo, Config_Almox = :Config_Almox, Config_ForcaCondicaoPagamento = "
            ":Config_ForcaCondicaoPagamento, Config_ForcaRegraComercial = "
            ":Config_ForcaRegraComercial, Config_Acessos = :Config_Acessos, Config_Usuarios = "
            ":Config_Usuarios, Config_DesabilitaTrigger = :Config_DesabilitaTrigger, "
            "Config_VersaoAntiga = :Config_VersaoAntiga, Config_RegraICMS = :Config_RegraICMS, "
            "Config_InfoContabil = :Config_InfoContabil, Config_EmpOficial = :Config_EmpOficial, "
            "Config_EmpContingencia = :Config_EmpContingencia"));
    // The names come from the same table as the load, so each entry needs a matching placeholder
    // in the SET list above; adding a box to the table without adding it there leaves a bound name
    // with no placeholder.
    for (const ColunaConfiguracao& c : kColunasConfiguracao)
        consulta.setValue(QLatin1String(c.coluna), db::FieldKind::ftBoolean, configuracao.*c.caixa);
    consulta.setValue(QStringLiteral("Config_EmpOficial"), db::FieldKind::ftString,
                      configuracao.Config_EmpOficial);
    consulta.setValue(QStringLiteral("Config_EmpContingencia"), db::FieldKind::ftString,
                      configuracao.Config_EmpContingencia);
    consulta.exec();
    // Reached only when exec returned, so a failed write shows no confirmation.
    mensagens.mostrarMensagem(kMensagemConfiguracaoSalva);
}

bool EmpresaExiste(db::Connection& conexao, const QString& codigo) {
    db::Query consulta(conexao, QStringLiteral("SELECT 1 FROM DBA.TBGEREMPRESA WHERE CODIGO = ") +
                                    LiteralSQL(codigo));
    // RetornaLinha closes the result again, so nothing stays open after the check.
    return RetornaLinha(consulta);
}

void GuardarEmpresas(const QString& oficial, const QString& contingencia) {
    G().EmpresaOficial = oficial;
    G().EmpresaContingencia = contingencia;
}

ResultadoConfiguracao SalvarConfiguracao(db::Connection& conexao, const TConfiguracao& configuracao,
                                         Mensagens& mensagens) {
    // The official code is checked first; when both are wrong only this refusal is shown, and the
    // contingency code is never queried.
    if (!EmpresaExiste(conexao, configuracao.Config_EmpOficial)) {
        mensagens.mostrarMensagem(kMensagemEmpresaInvalida);
        return {DesfechoConfiguracao::EmpresaOficialInvalida,
                QStringLiteral("edtConfigEmpresaOrigem")};
    }
    if (!EmpresaExiste(conexao, configuracao.Config_EmpContingencia)) {
        mensagens.mostrarMensagem(kMensagemEmpresaInvalida);
        return {DesfechoConfiguracao::EmpresaContingenciaInvalida,
                QStringLiteral("edtConfigEmpresaContigencia")};
    }
    // Only the write is inside the try; errors of the two checks above propagate, as does any
    // exception not derived from std::exception.
    try {
        GravarConfiguracao(conexao, configuracao, mensagens);
    } catch (const std::exception&) {
        mensagens.mostrarMensagem(kPrefixoErroConfiguracao +
                                  MensagemDaFalha(std::current_exception()));
        // No field to focus: the failure is told by the message alone.
        return {DesfechoConfiguracao::Falhou, {}};
    }
    return {DesfechoConfiguracao::Salva, {}};
}

} // namespace zuk
