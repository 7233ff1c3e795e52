/*
 * Checks that origin and destination are two databases of the same installation. ValidarBancos
 * first refuses one database given twice, before any statement runs. It then reads each side's
 * latest application version and its CGC list, using one query object per side, closed after each
 * read. Every refusal goes through Recusar, which shows the text, calls terminar when set and
 * gives false.
 */
#include "ValidacaoBancos.h"

#include "db/Query.h"

#include <QStringList>

namespace zuk {

namespace {

// The most recent script row of TIPO_SCRIPT 1, by DATA_EXECUCAO.
const QString kSqlVersao = QStringLiteral("SELECT TOP 1 VERSAO_APLICATIVO FROM dba.TBGERSCRIPT "
                                          "WHERE TIPO_SCRIPT = 1 ORDER BY DATA_EXECUCAO DESC");
const QString kSqlEmpresas = QStringLiteral("SELECT * FROM dba.TBGEREMPRESA");

// No script row, or a NULL version, reads as the empty text.
QString LerVersao(db::Query& consulta) {
    consulta.setSql(kSqlVersao);
    consulta.open();
    const QString versao =
        consulta.eof() ? QString() : consulta.field(QStringLiteral("VERSAO_APLICATIVO")).asString();
    consulta.close();
    return versao;
}

QStringList LerEmpresas(db::Query& consulta) {
    consulta.setSql(kSqlEmpresas);
    consulta.open();
    QStringList empresas;
    // No ORDER BY: the list keeps the order the rows arrive in. ValidarBancos compares the lists
    // element by element.
    for (; !consulta.eof(); consulta.next())
        empresas.append(consulta.field(QStringLiteral("CGC")).asString());
    consulta.close();
    return empresas;
}

bool Recusar(Mensagens& mensagens, const std::function<void()>& terminar, const QString& texto) {
    mensagens.mostrarMensagem(texto);
    // An empty terminar is allowed; then only the message is shown.
    if (terminar)
        terminar();
    return false;
}

} // namespace

QString RecusaMesmoBanco(const db::Connection& origem, const db::Connection& destino) {
    // The empty string means the two are accepted as distinct.
    if (!origem.sameDatabaseAs(destino))
        return QString();
    return QStringLiteral(
               "O banco de origem \"%1\" e o banco de destino \"%2\" são o mesmo banco de "
               "dados. Nada foi feito: a replicação apagaria dados da empresa oficial "
               "no próprio banco oficial. Informe como destino o banco de contingência.")
        .arg(origem.definition().database, destino.definition().database);
}

bool ValidarBancos(db::Connection& origem, db::Connection& destino, Mensagens& mensagens,
                   const std::function<void()>& terminar) {
    // before any statement: both queries would read the one database and agree with it
    const QString mesmoBanco = RecusaMesmoBanco(origem, destino);
    if (!mesmoBanco.isEmpty())
        return Recusar(mensagens, terminar, mesmoBanco);

    db::Query consultaOrigem(origem);
    db::Query consultaDestino(destino);

    const QString versaoOrigem = LerVersao(consultaOrigem);
    const QString versaoDestino = LerVersao(consultaDestino);
    // For example, an origin with no script row reads empty and matches only a destination that
    // also reads empty.
    if (versaoOrigem != versaoDestino)
        return Recusar(mensagens, terminar, kMensagemVersoesDiferentes);

    const QStringList empresasOrigem = LerEmpresas(consultaOrigem);
    const QStringList empresasDestino = LerEmpresas(consultaDestino);
    if (empresasOrigem != empresasDestino)
        return Recusar(mensagens, terminar, kMensagemEmpresasDiferentes);
    return true;
}

} // namespace zuk
