#include "uConfiguracao.h"

#include "Arquivos.h"
#include "db/Query.h"
#include "Falhas.h"
#include "Formatacao.h"
#include "PastaLogs.h"
#include "uGlobals.h"

#include <QDateTime>
#include <QFileInfo>

#include <stdexcept>

namespace zuk {

namespace {

std::unique_ptr<db::Connection>& GuardaDaConexao(SlotConexao slot) {
    static std::unique_ptr<db::Connection> origem;
    static std::unique_ptr<db::Connection> destino;
    return slot == SlotConexao::Origem ? origem : destino;
}

db::Connection& ConexaoDefinida(SlotConexao slot) {
    auto& c = GuardaDaConexao(slot);
    if (!c)
        throw std::logic_error(slot == SlotConexao::Origem
                                   ? "a conexão de origem ainda não foi definida"
                                   : "a conexão de destino ainda não foi definida");
    return *c;
}

} // namespace

db::Connection& ConexaoOrigem() {
    return ConexaoDefinida(SlotConexao::Origem);
}
db::Connection& ConexaoDestino() {
    return ConexaoDefinida(SlotConexao::Destino);
}

db::ConnectionDefinition DefinicaoConexao(const QString& nome, const QString& host) {
    db::ConnectionDefinition d;
    d.driver = QStringLiteral("ASA");
    d.userName = QStringLiteral("GRELMO");
    d.password = QStringLiteral("PLUM472VANTAGE");
    d.database = nome;
    d.host = host;
    // One name is both the server's and the database's; the host travels only inside the
    // client's communication-link option.
    d.extraLines = {
        QStringLiteral("Server=") + nome,
        QStringLiteral("ODBCAdvanced=AutoStart=Yes;AutoStop=Yes;Delphi=Yes;CommLinks=tcpip(host=") +
            host + QLatin1Char(')'),
        QStringLiteral("OSAuthent=No"),
        QStringLiteral("Compress=Yes"),
        QStringLiteral("MetaDefSchema=dba"),
        QStringLiteral("MetaDefCatalog=") + nome,
    };
    return d;
}

void CriarConexao(SlotConexao slot, const QString& nome, const QString& host, bool somenteLeitura) {
    db::ConnectionDefinition definicao = DefinicaoConexao(nome, host);
    definicao.readOnly = somenteLeitura;
    // The old connection, if any, is closed and released when the new one takes its place.
    GuardaDaConexao(slot) = std::make_unique<db::Connection>(std::move(definicao));
}

void CriarConexoes() {
    const QString ah = LerRegistro(kChaveRegistro, QStringLiteral("ah"));
    const QString an = LerRegistro(kChaveRegistro, QStringLiteral("an"));
    CriarConexao(SlotConexao::Origem, an, ah);
    const QString bh = LerRegistro(kChaveRegistro, QStringLiteral("bh"));
    const QString bn = LerRegistro(kChaveRegistro, QStringLiteral("bn"));
    CriarConexao(SlotConexao::Destino, bn, bh);
}

bool ConectarBancos() {
    // The origin may be down: its failure shows again at the first statement that needs it.
    try {
        ConexaoOrigem().open();
    } catch (const std::exception&) {
    }
    try {
        ConexaoDestino().open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// The file of one failed statement: named by the second it failed in, and never replacing the
// file of another failure of that same second.
QString ArquivoLogSQLDestino() {
    const QString base =
        kPastaLogs + QStringLiteral("/logErro_ForcaCondPagto_") +
        FormatarDataHora(QStringLiteral("YYYYMMDDHHNNSS"), QDateTime::currentDateTime());
    // a dangling link counts as taken too: the file is never written through it
    const auto ocupado = [](const QString& nome) {
        const QFileInfo f(nome);
        return f.exists() || f.isSymLink();
    };
    QString arquivo = base + QStringLiteral(".txt");
    for (int n = 2; ocupado(arquivo); ++n)
        arquivo = base + QStringLiteral("_%1.txt").arg(n);
    return arquivo;
}

} // namespace

ResultadoSQLDestino ExecutarSQLDestino(const QString& sql) {
    ResultadoSQLDestino resultado;
    try {
        db::Query consulta(ConexaoDestino(), sql);
        resultado.linhas = consulta.exec();
        resultado.executado = true;
        return resultado;
    } catch (const std::exception&) {
        resultado.erro = MensagemDaFalha(std::current_exception());
    }
    if (G().argumentos.logExato()) {
        // Not caught: a log that cannot be written (no "logs" folder) stops the caller.
        GravarArquivoTexto(ArquivoLogSQLDestino(), sql + kQuebraLinha);
    }
    return resultado;
}

void LiberarConexoes() {
    GuardaDaConexao(SlotConexao::Origem).reset();
    GuardaDaConexao(SlotConexao::Destino).reset();
}

} // namespace zuk
