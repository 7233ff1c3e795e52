/*
 * Exercises DescobrirColunas and ReplicarTabela against a pair of demo databases built fresh for
 * each test function. The data-driven descobrir cases pass an ignore string through DividirLista
 * and compare the resulting ColunasTabela (all columns, updatable columns, key) in one comparison.
 * The replication cases build a TItemTabela by hand, run ReplicarTabela into the contingency
 * database and check ContagemTabela against rows read back from it. Every test relies on init
 * having built and connected a new pair, and on cleanup resetting state before that pair is
 * destroyed.
 */
#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "BancoTeste.h"
#include "db/DbError.h"
#include "replication/DescobertaColunas.h"
#include "replication/ListasColunas.h"
#include "replication/uReplicacaoLogica.h"

#include <QTest>

#include <optional>

using namespace zuk;

// Column discovery from the origin's catalogue, and the per-table step that settles the lists
// (given or discovered) before the copy.
class TstDescobertaColunas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void descobrir_data();
    void descobrir();
    void colunaNovaApareceNaProximaVez();
    void entradaCompletaVaiComoEsta_data();
    void entradaCompletaVaiComoEsta();
    void tudoIgnoradoMenosAChave();

private:
    // Kept in an optional so init can build a new pair for each test function and cleanup can
    // destroy it; tests dereference it only between those two calls.
    std::optional<teste::ParDemo> m_par;
};

// State is reset before the pair is built, and the initial state and connection are set up only
// once it exists, so each test starts on freshly created databases.
void TstDescobertaColunas::init() {
    teste::ReiniciarEstado();
    m_par.emplace();
    teste::EstadoInicial();
    teste::Conectar();
}

// Mirrors init: state is reset while the pair still exists, then the pair is destroyed, leaving
// the next init to build a new one.
void TstDescobertaColunas::cleanup() {
    teste::ReiniciarEstado();
    m_par.reset();
}

// Lists are comma-separated with no blanks. Key columns lead todas and are left out of
// atualizadas, and a table that cannot be resolved gives three empty strings.
void TstDescobertaColunas::descobrir_data() {
    QTest::addColumn<QString>("preparo"); // run on the origin first
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("ignorar");
    QTest::addColumn<QString>("todas");
    QTest::addColumn<QString>("atualizadas");
    QTest::addColumn<QString>("chave");
    const QString estado = QStringLiteral("DBA.TBGERESTADO");
    QTest::newRow("chave simples") << "" << estado << ""
                                   << "UF,NOME,CODIGO_IBGE,ALIQ_ICMS_INTERNA,REGIAO"
                                   << "NOME,CODIGO_IBGE,ALIQ_ICMS_INTERNA,REGIAO"
                                   << "UF";
    // Blanks after commas in the ignore list are trimmed, so " REGIAO" still matches REGIAO.
    QTest::newRow("branco depois da virgula") << "" << estado << "NOME, REGIAO"
                                              << "UF,CODIGO_IBGE,ALIQ_ICMS_INTERNA"
                                              << "CODIGO_IBGE,ALIQ_ICMS_INTERNA"
                                              << "UF";
    // Ignore names match regardless of case.
    QTest::newRow("outra caixa") << "" << estado << "regiao,Aliq_Icms_Interna"
                                 << "UF,NOME,CODIGO_IBGE"
                                 << "NOME,CODIGO_IBGE"
                                 << "UF";
    // Ignoring the key column drops it from todas and empties chave, while atualizadas is
    // unchanged.
    QTest::newRow("chave ignorada") << "" << estado << "uf"
                                    << "NOME,CODIGO_IBGE,ALIQ_ICMS_INTERNA,REGIAO"
                                    << "NOME,CODIGO_IBGE,ALIQ_ICMS_INTERNA,REGIAO"
                                    << "";
    // All five key columns lead todas and none reaches atualizadas; the lowercase "status" is
    // ignored like USUARIO.
    QTest::newRow("chave composta")
        << ""
        << "DBA.TBESTPRODUTO_ALMOX"
        << "USUARIO, status"
        << "EMPRESA,ALMOX,PRODUTO,COR,TAMANHO,ESTOQUE_BALANCO,ESTOQUE_ORIGEM,LOCALIZACAO_FISICA,"
           "ORDEM,DATA_INVENTARIO"
        << "ESTOQUE_BALANCO,ESTOQUE_ORIGEM,LOCALIZACAO_FISICA,ORDEM,DATA_INVENTARIO"
        << "EMPRESA,ALMOX,PRODUTO,COR,TAMANHO";
    // A doubled owner prefix still resolves the table.
    QTest::newRow("dono repetido") << ""
                                   << "DBA.DBA.TBGERESTADO"
                                   << "NOME,CODIGO_IBGE,REGIAO"
                                   << "UF,ALIQ_ICMS_INTERNA"
                                   << "ALIQ_ICMS_INTERNA"
                                   << "UF";
    // An owner written in lowercase resolves nothing, giving the same empty result as an unknown
    // table.
    QTest::newRow("dono em minusculas") << ""
                                        << "dba.TBGERESTADO"
                                        << ""
                                        << ""
                                        << ""
                                        << "";
    QTest::newRow("tabela desconhecida") << ""
                                         << "DBA.TBNAOEXISTE"
                                         << ""
                                         << ""
                                         << ""
                                         << "";
    // preparo creates this table on the origin; with no primary key chave is empty and atualizadas
    // equals todas.
    QTest::newRow("sem chave") << "CREATE TABLE TBSEMCHAVE (A INTEGER, B VARCHAR(10))"
                               << "DBA.TBSEMCHAVE"
                               << ""
                               << "A,B"
                               << "A,B"
                               << "";
    // Quotes keep "A,B" as one name in the ignore list, the discovered "C D" comes back unquoted,
    // and ignoring the key "A,B" empties chave.
    QTest::newRow("nome com virgula")
        << "CREATE TABLE TBVIRGULA (\"A,B\" INTEGER NOT NULL, \"C D\" INTEGER, E INTEGER, "
           "PRIMARY KEY (\"A,B\"))"
        << "DBA.TBVIRGULA"
        << "E, \"A,B\""
        << "C D"
        << "C D"
        << "";
    // Ignoring every column empties all three lists, the key included.
    QTest::newRow("tudo ignorado") << "" << estado << "UF,NOME,CODIGO_IBGE,ALIQ_ICMS_INTERNA,REGIAO"
                                   << ""
                                   << ""
                                   << "";
}

void TstDescobertaColunas::descobrir() {
    QFETCH(QString, preparo);
    QFETCH(QString, tabela);
    QFETCH(QString, ignorar);
    QFETCH(QString, todas);
    QFETCH(QString, atualizadas);
    QFETCH(QString, chave);
    // preparo runs first so a table it creates is already in the origin's catalogue when discovery
    // reads it.
    if (!preparo.isEmpty())
        teste::Executar(m_par->origem(), preparo);
    // The strings are compared exactly, so column order and the lack of blanks are part of what
    // each row checks.
    QCOMPARE(DescobrirColunas(tabela, DividirLista(ignorar)),
             (ColunasTabela{todas, atualizadas, chave}));
}

// Nothing is kept between runs: a column added to the origin shows in the next discovery.
void TstDescobertaColunas::colunaNovaApareceNaProximaVez() {
    const QString tabela = QStringLiteral("DBA.TBGERESTADO");
    // Absence is checked first, so the endsWith checks below can pass only because of the ALTER.
    QVERIFY(!DescobrirColunas(tabela, {}).todas.contains(QStringLiteral("SIGLA_PAIS")));
    teste::Executar(m_par->origem(),
                    QStringLiteral("ALTER TABLE TBGERESTADO ADD COLUMN SIGLA_PAIS VARCHAR(2)"));
    const ColunasTabela depois = DescobrirColunas(tabela, {});
    // The new column is appended to both lists, after REGIAO, the previous last column.
    QVERIFY(depois.todas.endsWith(QStringLiteral(",REGIAO,SIGLA_PAIS")));
    QVERIFY(depois.atualizadas.endsWith(QStringLiteral(",REGIAO,SIGLA_PAIS")));
}

void TstDescobertaColunas::entradaCompletaVaiComoEsta_data() {
    QTest::addColumn<QString>("originais");
    QTest::addColumn<QString>("atualizados");
    QTest::addColumn<bool>("falha");
    // With both lists given, the ignore list is not applied, so NOME is updated and the copy
    // succeeds.
    QTest::newRow("listas dadas, ignorar sem efeito") << "UF, NOME"
                                                      << "NOME" << false;
    // An empty column list still counts as complete; the select built from it throws DbError and
    // nothing is copied.
    QTest::newRow("so a lista de update") << ""
                                          << "NOME" << true;
}

// A given list makes the entry complete: the lists go to the copier unchanged and the ignore
// list plays no part, even when the column list is empty (the select then fails).
void TstDescobertaColunas::entradaCompletaVaiComoEsta() {
    QFETCH(QString, originais);
    QFETCH(QString, atualizados);
    QFETCH(bool, falha);
    // Marks every destination row with NOME 'x', so rows the copy updates can later be counted as
    // NOME <> 'x'.
    teste::Executar(m_par->contingencia(), QStringLiteral("UPDATE TBGERESTADO SET NOME = 'x'"));
    teste::Gravadores g;
    // The ignore list names NOME, the column being updated, so a changed NOME shows the ignore
    // list was not applied.
    const TItemTabela item{QStringLiteral("DBA.TBGERESTADO"),
                           false,
                           true,
                           originais,
                           atualizados,
                           QStringLiteral("NOME"),
                           QStringLiteral("UF")};
    ContagemTabela contagem;
    bool falhou = false;
    try {
        // A DbError is caught and recorded instead of failing the test, since the second data row
        // expects it.
        ReplicarTabela(item, g.elementos, QString(), contagem);
    } catch (const db::DbError&) {
        falhou = true;
    }
    QCOMPARE(falhou, falha);
    const qint64 copiados = teste::Contar(m_par->contingencia(), QStringLiteral("TBGERESTADO"),
                                          QStringLiteral("NOME <> 'x'"));
    // Rows changed in the destination must match the reported update count, or be zero when the
    // copy threw.
    QCOMPARE(copiados, falha ? 0 : contagem.atualizadas);
    // Keeps the equality above from passing with both sides zero.
    if (!falha)
        QVERIFY(copiados > 0);
}

// A discovered table whose every non-key column is ignored has nothing to update: each
// existing row fails as an update failure, while missing rows are inserted.
void TstDescobertaColunas::tudoIgnoradoMenosAChave() {
    const QString destino = m_par->contingencia();
    const QString tabela = QStringLiteral("TBUNICLIFORREGRACOMERCIAL");
    // Two rows of the origin that the destination lacks.
    const auto daOrigem = teste::Linhas(
        m_par->origem(), QStringLiteral("SELECT CLIENTE, REGRA FROM %1 LIMIT 2").arg(tabela));
    // Exactly two origin rows are needed so the deletes below leave at least two rows missing.
    QCOMPARE(daOrigem.size(), 2);
    for (const auto& l : daOrigem)
        teste::Executar(destino, QStringLiteral("DELETE FROM %1 WHERE CLIENTE = %2 AND REGRA = %3")
                                     .arg(tabela, l[0].toString(), l[1].toString()));
    qint64 existentes = 0, faltam = 0;
    const auto noDestino = teste::Conteudo(destino, tabela);
    // Classifies each origin key as present in or missing from the destination; more than two may
    // be missing if the destination already lacked rows.
    for (const QString& k : teste::Conteudo(m_par->origem(), tabela).keys())
        (noDestino.contains(k) ? existentes : faltam) += 1;
    // At least one existing row is needed for the failure count to mean something.
    QVERIFY(existentes > 0 && faltam >= 2);
    teste::Gravadores g;
    // Both lists and the key are empty, and the ignore string has blanks and mixed case, so
    // ReplicarTabela must discover the lists itself with trimming and case-insensitive matching.
    const TItemTabela item{
        QStringLiteral("DBA.") + tabela,           true,     true, QString(), QString(),
        QStringLiteral("usuario , DATA_INCLUSAO"), QString()};
    ContagemTabela contagem;
    ReplicarTabela(item, g.elementos, QString(), contagem);
    // Each missing row is inserted and each existing row is a failure, since no column is left to
    // update.
    QCOMPARE(contagem.inseridas, faltam);
    QCOMPARE(contagem.falhas, existentes);
    QCOMPARE(contagem.atualizadas, qint64(0));
    // Inserted with the key alone.
    QCOMPARE(teste::LinhaComoTexto(
                 destino, QStringLiteral("SELECT USUARIO, DATA_INCLUSAO FROM %1 WHERE "
                                         "CLIENTE = %2 AND REGRA = %3")
                              .arg(tabela, daOrigem[0][0].toString(), daOrigem[0][1].toString())),
             (QStringList{QString(), QString()}));
}

// QTEST_GUILESS_MAIN provides main with a QCoreApplication, so no GUI is created.
QTEST_GUILESS_MAIN(TstDescobertaColunas)
#include "tst_DescobertaColunas.moc"
