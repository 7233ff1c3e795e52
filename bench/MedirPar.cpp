/*
 * Measures the tool a user would reach for with two SQLite files. Origin rows under the plan's
 * filters are counted directly. sqldiff then runs once per distinct table to produce the
 * statements that make the contingency equal to the origin, and the sqlite3 shell applies all of
 * them from one script file. Each line of sqldiff output counts as one write.
 */
#include "BancoBench.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/uFiltros.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <stdexcept>

namespace zuk::bench {

namespace {

QByteArray Rodar(const QString& programa, const QStringList& argumentos,
                 const QString& entrada = {}) {
    QProcess p;
    if (!entrada.isEmpty())
        p.setStandardInputFile(entrada);
    p.start(programa, argumentos);
    if (!p.waitForStarted())
        throw std::runtime_error((programa + QStringLiteral(" não foi encontrado: instale o pacote "
                                                            "sqlite3-tools (sqldiff) e o sqlite3"))
                                     .toStdString());
    // Waits with no timeout; a crash or a non-zero exit throws with the child's standard error.
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            (programa + QStringLiteral(" falhou: ") + QString::fromUtf8(p.readAllStandardError()))
                .toStdString());
    return p.readAllStandardOutput();
}

} // namespace

Medida MedirPar(const QString& arquivoOrigem, const QString& arquivoDestino) {
    const std::vector<TabelaBench> tabelas = ResolverColunas(PlanoCompleto(), arquivoOrigem);
    const QDate data = DataDoFiltro(kDataGeral);
    Medida m;
    m.comandosOrigem = 0;
    {
        Banco origem(arquivoOrigem);
        for (const TabelaBench& t : tabelas) {
            Comando c(origem, QStringLiteral("SELECT COUNT(*) AS Total FROM %1  WHERE 1=1  %2  ")
                                  .arg(t.item.NomeTabela, MontarFiltro(t.item.NomeTabela, data)));
            c.passo();
            m.linhas += c.inteiro(0);
        }
    }
    // One script: the trigger option off as the others have it, each table's differences, the
    // option on again, in one transaction.
    const QString script = QFileInfo(arquivoDestino).absolutePath() + QStringLiteral("/par.sql");
    QFile saida(script);
    if (!saida.open(QIODevice::WriteOnly))
        throw std::runtime_error("não foi possível escrever o roteiro do sqldiff");
    const QByteArray opcao = "INSERT OR REPLACE INTO ZUK_OPCOES_LOGIN (LOGIN, OPCAO, VALOR) VALUES "
                             "('GRELMO', 'FIRE_TRIGGERS', '%1');\n";
    saida.write("BEGIN;\n" + QByteArray(opcao).replace("%1", "OFF"));
    QSet<QString> vistas;
    for (const TabelaBench& t : tabelas) {
        const QString nome = QString(t.item.NomeTabela).remove(QStringLiteral("DBA."));
        // A table listed more than once in the plan is diffed only once.
        if (vistas.contains(nome))
            continue;
        vistas.insert(nome);
        // The contingency is passed first and the origin second, so the output turns the
        // contingency into the origin.
        const QByteArray diferencas = Rodar(
            QStringLiteral("sqldiff"), {QStringLiteral("--primarykey"), QStringLiteral("--table"),
                                        nome, arquivoDestino, arquivoOrigem});
        m.escritas += diferencas.count('\n');
        saida.write(diferencas);
    }
    saida.write(QByteArray(opcao).replace("%1", "ON") + "COMMIT;\n");
    saida.close();
    // -bail stops at the first failing statement, and the shell's non-zero exit then becomes an
    // exception in Rodar.
    Rodar(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), arquivoDestino}, script);
    // The four extra statements are BEGIN, the option twice and COMMIT; for example, 50 diff lines
    // give 54.
    m.comandosDestino = m.escritas + 4;
    return m;
}

} // namespace zuk::bench
