#include "CodigosSaida.h"
#include "Comandos.h"
#include "core/uConfiguracao.h"
#include "db/Query.h"
#include "erp/PrepararBanco.h"
#include "erp/ValidacaoBancos.h"
#include "execucao/ExecucaoInterrompida.h"
#include "SessaoCli.h"

namespace zuk::cli {

namespace {

// What the pre-flight checks compare, read with their own statements, for the report.
QString Versao(db::Connection& conexao) {
    db::Query q(conexao, QStringLiteral("SELECT TOP 1 VERSAO_APLICATIVO FROM dba.TBGERSCRIPT "
                                        "WHERE TIPO_SCRIPT = 1 ORDER BY DATA_EXECUCAO DESC"));
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("VERSAO_APLICATIVO")).asString();
}

QStringList Empresas(db::Connection& conexao) {
    db::Query q(conexao, QStringLiteral("SELECT * FROM dba.TBGEREMPRESA"));
    QStringList cgcs;
    for (q.open(); !q.eof(); q.next())
        cgcs << q.field(QStringLiteral("CGC")).asString();
    return cgcs;
}

QString Descrever(const QString& papel, db::Connection& conexao) {
    const QString versao = Versao(conexao);
    const QStringList empresas = Empresas(conexao);
    return QStringLiteral("%1: banco \"%2\", versão \"%3\", %4 empresa(s): %5\n")
        .arg(papel, conexao.definition().database, versao)
        .arg(empresas.size())
        .arg(empresas.join(QStringLiteral(", ")));
}

} // namespace

int ComandoVerificar(const OpcoesCli& opcoes, MensagensTerminal& mensagens) {
    AbrirBancos(opcoes);
    Escrever(QStringLiteral("Conexões abertas.\n"));
    PrepararBanco(ConexaoOrigem());
    Escrever(QStringLiteral("Tabelas, programas, usuários e acessos do ZUK prontos na origem.\n"));
    Escrever(Descrever(QStringLiteral("Origem"), ConexaoOrigem()));
    Escrever(Descrever(QStringLiteral("Destino"), ConexaoDestino()));
    if (!ValidarBancos(ConexaoOrigem(), ConexaoDestino(), mensagens, [] {}))
        return SaidaAcessoRecusado;
    Escrever(QStringLiteral("Mesma versão e mesmas empresas: os bancos podem ser replicados.\n"));
    if (const std::optional<QString> trava = DescreverTravaDestino())
        Escrever(*trava + QLatin1Char('\n'));
    return SaidaConcluida;
}

} // namespace zuk::cli
