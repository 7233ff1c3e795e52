/*
 * Measures the bulk limit by attaching the destination to the origin connection and copying each
 * plan table with one INSERT OR REPLACE ... SELECT, under the engine's change filter. Rows counted
 * under the filter go to linhas, and the rows changed by each copy go to escritas. The trigger
 * option is switched off in the destination before the copies and back on after them.
 */
#include "BancoBench.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/uFiltros.h"

namespace zuk::bench {

Medida MedirEmBloco(const QString& arquivoOrigem, const QString& arquivoDestino) {
    const std::vector<TabelaBench> tabelas = ResolverColunas(PlanoCompleto(), arquivoOrigem);
    Banco origem(arquivoOrigem);
    // Single quotes in the path are doubled so that the file name stays a single SQL string
    // literal.
    origem.executar(
        QStringLiteral("ATTACH DATABASE '%1' AS DESTINO")
            .arg(QString(arquivoDestino).replace(QLatin1Char('\''), QLatin1String("''"))));
    origem.executar(QStringLiteral("PRAGMA DESTINO.journal_mode=WAL"));
    origem.executar(QStringLiteral("PRAGMA DESTINO.synchronous=NORMAL"));
    origem.executar(QStringLiteral("INSERT OR REPLACE INTO DESTINO.ZUK_OPCOES_LOGIN (LOGIN, OPCAO, "
                                   "VALOR) VALUES ('GRELMO', 'FIRE_TRIGGERS', 'OFF')"));
    const QDate data = DataDoFiltro(kDataGeral);
    Medida m;
    for (const TabelaBench& t : tabelas) {
        const QString& nome = t.item.NomeTabela;
        const QString filtro = MontarFiltro(nome, data);
        const QString colunas = t.colunas.join(QLatin1Char(','));
        Comando contagem(
            origem,
            QStringLiteral("SELECT COUNT(*) AS Total FROM %1  WHERE 1=1  %2  ").arg(nome, filtro));
        contagem.passo();
        m.linhas += contagem.inteiro(0);
        // The attached schema takes the bare table name, because the DBA prefix names the origin's
        // main schema, which Banco renamed.
        const QString bare = QString(nome).remove(QStringLiteral("DBA."));
        origem.executar(QStringLiteral("INSERT OR REPLACE INTO DESTINO.%1 (%2) SELECT %2 FROM %3  "
                                       "WHERE 1=1  %4")
                            .arg(bare, colunas, nome, filtro));
        // sqlite3_changes reports the rows changed by the last statement, which here is the whole
        // table's copy.
        m.escritas += sqlite3_changes(origem.db());
    }
    origem.executar(QStringLiteral("INSERT OR REPLACE INTO DESTINO.ZUK_OPCOES_LOGIN (LOGIN, OPCAO, "
                                   "VALOR) VALUES ('GRELMO', 'FIRE_TRIGGERS', 'ON')"));
    // a count per table on the origin; one statement per table, and the option twice, written
    m.comandosOrigem = static_cast<qint64>(tabelas.size());
    m.comandosDestino = static_cast<qint64>(tabelas.size()) + 2;
    return m;
}

} // namespace zuk::bench
