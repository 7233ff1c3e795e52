/*
 * Reproduces with raw prepared statements what the engine does for each row, so that the two costs
 * can be compared. For each table it runs two counts and the filtered origin select. Then, for
 * each origin row, it runs an existence count on the destination, followed by an UPDATE when the
 * row exists and the table allows updates, or an INSERT when the row is missing and the table
 * allows inserts. Values cross connections as sqlite3_value bindings, with positions resolved once
 * per table.
 */
#include "BancoBench.h"
#include "core/uGlobals.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/uFiltros.h"

#include <memory>

namespace zuk::bench {

namespace {

// Applies the format to each name and joins the results: with "%1 = :%1" and " AND ", the names A
// and B give "A = :A AND B = :B".
QString Marcas(const QStringList& nomes, const char* modelo, const QString& juncao) {
    QStringList pecas;
    for (const QString& n : nomes)
        pecas << QString::fromLatin1(modelo).arg(n);
    return pecas.join(juncao);
}

void OpcaoTriggers(Banco& destino, const char* valor) {
    destino.executar(QStringLiteral("INSERT OR REPLACE INTO ZUK_OPCOES_LOGIN (LOGIN, OPCAO, VALOR) "
                                    "VALUES ('GRELMO', 'FIRE_TRIGGERS', '%1')")
                         .arg(QLatin1String(valor)));
}

// Prepares the count, steps once and reads the single COUNT(*) value; the statement is finalized
// when c goes out of scope.
qint64 Contar(Banco& origem, const QString& nome, const QString& filtro) {
    Comando c(
        origem,
        QStringLiteral("SELECT COUNT(*) AS Total FROM %1  WHERE 1=1  %2  ").arg(nome, filtro));
    c.passo();
    return c.inteiro(0);
}

} // namespace

Medida MedirLaco(const QString& arquivoOrigem, const QString& arquivoDestino) {
    const std::vector<TabelaBench> tabelas = ResolverColunas(PlanoCompleto(), arquivoOrigem);
    Banco origem(arquivoOrigem);
    Banco destino(arquivoDestino);
    const QDate data = DataDoFiltro(kDataGeral);
    Medida m;
    // Starts at zero rather than -1 because key-only questions are added to it inside the loop and
    // the fixed totals are added at the end.
    m.comandosDestino = 0;
    OpcaoTriggers(destino, "OFF");
    // The first round of counts matches the engine's first count per table; the results are
    // discarded and only their cost matters.
    for (const TabelaBench& t : tabelas)
        Contar(origem, t.item.NomeTabela, MontarFiltro(t.item.NomeTabela, data));
    for (const TabelaBench& t : tabelas) {
        const QString& nome = t.item.NomeTabela;
        const QString filtro = MontarFiltro(nome, data);
        Contar(origem, nome, filtro);
        Comando sel(
            origem,
            QStringLiteral("SELECT %1 FROM %2  WHERE 1=1  %3").arg(t.textoColunas, nome, filtro));
        // The key condition is shared by the existence count, the key-only count and the UPDATE.
        const QString k = Marcas(t.chave, "%1 = :%1", QStringLiteral(" AND "));
        QString sqlExiste =
            QStringLiteral("SELECT COUNT(*) AS Total FROM %1 WHERE %2").arg(nome, k);
        // An invoice item's insert refused: the key alone asked, as the engine asks it.
        std::unique_ptr<Comando> existeChave;
        // For invoice items the existence test also gets the destination filter, appended on a new
        // line after the key. The key-only statement is prepared before that, so it keeps the bare
        // key and can tell a refused insert apart.
        if (nome == QLatin1String("DBA.TBESTITENSENTRADA")) {
            existeChave = std::make_unique<Comando>(destino, sqlExiste);
            sqlExiste += QLatin1Char('\n') +
                         MontarFiltro(QStringLiteral("DBA.TBESTITENSENTRADA_DESTINO"), data);
        }
        Comando existe(destino, sqlExiste);

        // Column positions in the origin row and parameter positions in each statement.
        auto posicao = [&](const QString& c) { return int(t.colunas.indexOf(c)); };
        std::vector<std::pair<int, int>> chaveExiste, chaveUpdate, valoresUpdate, valoresInsert;
        for (const QString& c : t.chave)
            chaveExiste.emplace_back(posicao(c), existe.parametro(c));
        std::unique_ptr<Comando> update, insert;
        // Stays -1 unless this is the entry table and its INSERT has a STATUS parameter, so it
        // matches no parameter anywhere else.
        int statusC = -1;
        const bool entrada = nome == QLatin1String("DBA.TBESTENTRADA");

        while (sel.passo()) {
            ++m.linhas;
            bool inserindo = false;
            for (auto [col, par] : chaveExiste)
                sqlite3_bind_value(existe.stmt(), par, sqlite3_column_value(sel.stmt(), col));
            existe.passo();
            const bool presente = existe.inteiro(0) > 0;
            // Reset right after reading so the statement can be bound again for the next row.
            existe.reiniciar();
            try {
                if (presente && t.item.ApenasAtualizar) {
                    // The UPDATE is prepared on the first row that needs it, so a table with no
                    // updates never prepares one.
                    if (!update) {
                        update = std::make_unique<Comando>(
                            destino,
                            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(nome, Marcas(t.atualizadas, "%1 = :%1", QStringLiteral(",")),
                                     k));
                        for (const QString& c : t.atualizadas)
                            valoresUpdate.emplace_back(posicao(c), update->parametro(c));
                        for (const QString& c : t.chave)
                            chaveUpdate.emplace_back(posicao(c), update->parametro(c));
                    }
                    for (auto [col, par] : valoresUpdate)
                        sqlite3_bind_value(update->stmt(), par,
                                           sqlite3_column_value(sel.stmt(), col));
                    for (auto [col, par] : chaveUpdate)
                        sqlite3_bind_value(update->stmt(), par,
                                           sqlite3_column_value(sel.stmt(), col));
                    update->passo();
                    update->reiniciar();
                    ++m.escritas;
                } else if (!presente && t.item.ApenasInserir) {
                    if (!insert) {
                        insert = std::make_unique<Comando>(
                            destino, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(nome, t.colunas.join(QLatin1Char(',')),
                                              Marcas(t.colunas, ":%1", QStringLiteral(","))));
                        for (const QString& c : t.colunas) {
                            valoresInsert.emplace_back(posicao(c), insert->parametro(c));
                            if (entrada && c == QLatin1String("STATUS"))
                                statusC = insert->parametro(c);
                        }
                    }
                    inserindo = true;
                    for (auto [col, par] : valoresInsert) {
                        sqlite3_value* v = sqlite3_column_value(sel.stmt(), col);
                        // For an entry header, a non-null STATUS is written as "C", while a null
                        // STATUS is copied as null.
                        if (par == statusC && sqlite3_value_type(v) != SQLITE_NULL)
                            sqlite3_bind_text(insert->stmt(), par, "C", 1, SQLITE_STATIC);
                        else
                            sqlite3_bind_value(insert->stmt(), par, v);
                    }
                    insert->passo();
                    insert->reiniciar();
                    ++m.escritas;
                }
            } catch (const FalhaSqlite&) {
                // Resetting the write statements clears their failed step so they can be reused
                // for the next row.
                if (update)
                    update->reiniciar();
                if (insert)
                    insert->reiniciar();
                bool retida = false;
                // Only a failed insert of an invoice item is asked again by key. If the key
                // already exists in the destination the row counts as retained, otherwise as a
                // failure, and that question adds one destination statement.
                if (inserindo && existeChave) {
                    for (auto [col, par] : chaveExiste)
                        sqlite3_bind_value(existeChave->stmt(), par,
                                           sqlite3_column_value(sel.stmt(), col));
                    existeChave->passo();
                    retida = existeChave->inteiro(0) > 0;
                    existeChave->reiniciar();
                    ++m.comandosDestino;
                }
                ++(retida ? m.retidas : m.falhas);
            }
        }
    }
    OpcaoTriggers(destino, "ON");
    // The engine's statements: on the origin both counts and the select of each table; on the
    // destination the trigger option twice, per row the existence test and any write, and the
    // key-only questions.
    m.comandosOrigem = 3 * static_cast<qint64>(tabelas.size());
    // Example: 100 rows read, 90 written, 6 failures and 4 retained give 2 + 100 + 90 + 6 + 4 =
    // 202, plus any key-only questions counted above.
    m.comandosDestino += 2 + m.linhas + m.escritas + m.falhas + m.retidas;
    return m;
}

} // namespace zuk::bench
