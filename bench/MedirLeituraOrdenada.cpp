/*
 * Measures the floor under the check. For each plan table it runs the check's ordered reads on the
 * origin and the destination and walks every column of every row, summing byte lengths so that the
 * values are really fetched. Origin rows go to linhas and destination rows go to lidasDestino.
 */
#include "BancoBench.h"
#include "Medicoes.h"
#include "PlanoBench.h"
#include "replication/TextosCopia.h"
#include "replication/uFiltros.h"

#include <algorithm>

namespace zuk::bench {

namespace {

// Every column of every row, touched as a reader must: its type and its bytes.
qint64 Ler(Comando& c, qint64& bytes) {
    // Returns the row count; the sizes of non-null columns are added to bytes, which is shared by
    // every call.
    qint64 linhas = 0;
    const int n = sqlite3_column_count(c.stmt());
    while (c.passo()) {
        ++linhas;
        for (int i = 0; i < n; ++i)
            if (sqlite3_column_type(c.stmt(), i) != SQLITE_NULL)
                bytes += sqlite3_column_bytes(c.stmt(), i);
    }
    return linhas;
}

} // namespace

Medida MedirLeituraOrdenada(const QString& arquivoOrigem, const QString& arquivoDestino) {
    const std::vector<TabelaBench> tabelas = ResolverColunas(PlanoCompleto(), arquivoOrigem);
    Banco origem(arquivoOrigem);
    Banco destino(arquivoDestino);
    const QDate data = DataDoFiltro(kDataGeral);
    Medida m;
    qint64 bytes = 0;
    std::vector<TItemTabela> lidas;
    for (const TabelaBench& t : tabelas) {
        if (std::find(lidas.begin(), lidas.end(), t.item) != lidas.end())
            continue; // a table the plan lists twice alike is checked once
        lidas.push_back(t.item);
        const QString& nome = t.item.NomeTabela;
        // The key columns come first, then, for updatable tables, the updated columns not already
        // present, compared without regard to case.
        QStringList colunas = t.chave;
        if (t.item.ApenasAtualizar)
            for (const QString& c : t.atualizadas)
                if (!colunas.contains(c, Qt::CaseInsensitive))
                    colunas << c;
        Comando o(origem, TextoLeituraOrdenada(nome, colunas, t.chave, MontarFiltro(nome, data)));
        Comando d(destino,
                  TextoLeituraOrdenada(
                      nome, colunas, t.chave,
                      nome == QLatin1String("DBA.TBESTITENSENTRADA")
                          ? MontarFiltro(QStringLiteral("DBA.TBESTITENSENTRADA_DESTINO"), data)
                          : QString()));
        m.linhas += Ler(o, bytes);
        m.lidasDestino += Ler(d, bytes);
    }
    return m;
}

} // namespace zuk::bench
