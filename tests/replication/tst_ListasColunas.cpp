/*
 * Checks, through QTest's data-driven rows, how DividirLista splits a column-list text into names
 * and how CampoIgnorado matches one field against such a split list. Each data function declares
 * the columns that its test function then fetches by the same names. init and cleanup reset the
 * process state around every row, so no row depends on another.
 */
#include "apoio/EstadoProcesso.h"
#include "replication/ListasColunas.h"

#include <QTest>

using namespace zuk;

class TstListasColunas : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void dividir_data();
    void dividir();
    void ignorado_data();
    void ignorado();
};

void TstListasColunas::dividir_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QStringList>("nomes");
    // An empty or all-blank text yields no names at all, while a lone comma yields two empty
    // names.
    QTest::newRow("vazia") << QString() << QStringList();
    QTest::newRow("so brancos") << QStringLiteral("  \t ") << QStringList();
    QTest::newRow("chave composta") << QStringLiteral("EMPRESA,ALMOX,PRODUTO, COR, TAMANHO")
                                    << QStringList{"EMPRESA", "ALMOX", "PRODUTO", "COR", "TAMANHO"};
    QTest::newRow("brancos de toda sorte")
        << QStringLiteral(" A ,\tB\r\n,C  ") << QStringList{"A", "B", "C"};
    // Blanks around a comma merge into it, but a blank between two names also separates them.
    QTest::newRow("branco separa nomes") << QStringLiteral("A B,C") << QStringList{"A", "B", "C"};
    // Commas delimit strictly: two in a row, or one at either end, leave an empty name in that
    // place instead of being dropped.
    QTest::newRow("duas virgulas") << QStringLiteral("A,,B") << QStringList{"A", "", "B"};
    QTest::newRow("virgula no inicio") << QStringLiteral(",A") << QStringList{"", "A"};
    QTest::newRow("virgula no fim") << QStringLiteral("A,") << QStringList{"A", ""};
    QTest::newRow("so uma virgula") << QStringLiteral(",") << QStringList{"", ""};
    // Inside quotes, blanks and commas belong to the name. A doubled quote stands for one quote,
    // and a quote left open runs to the end of the text.
    QTest::newRow("aspas com branco e virgula")
        << QStringLiteral("A, \"NOME, COMPLETO\" ,B") << QStringList{"A", "NOME, COMPLETO", "B"};
    QTest::newRow("aspas dobradas") << QStringLiteral("\"X\"\"Y\",Z") << QStringList{"X\"Y", "Z"};
    QTest::newRow("aspas sem fim") << QStringLiteral("A,\"B, C") << QStringList{"A", "B, C"};
    QTest::newRow("acentos") << QStringLiteral("AÇÃO,ÍNDICE") << QStringList{"AÇÃO", "ÍNDICE"};
}

void TstListasColunas::dividir() {
    QFETCH(QString, lista);
    QFETCH(QStringList, nomes);
    QCOMPARE(DividirLista(lista), nomes);
}

void TstListasColunas::ignorado_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("ignorar");
    QTest::addColumn<bool>("ignorado");
    QTest::newRow("branco depois da virgula") << "B"
                                              << "A, B" << true;
    // Matching ignores case, accented letters included, but needs the whole name, so DATA does not
    // match DATA_ALTERACAO.
    QTest::newRow("outra caixa") << "DATA_ALTERACAO"
                                 << "data_alteracao" << true;
    QTest::newRow("acento em outra caixa") << "AÇÃO"
                                           << "ação" << true;
    // A quoted name is one entry: X,Y matches it whole, while X alone does not.
    QTest::newRow("nome entre aspas com virgula") << "X,Y"
                                                  << "A, \"X,Y\"" << true;
    QTest::newRow("parte do nome entre aspas") << "X"
                                               << "A, \"X,Y\"" << false;
    QTest::newRow("prefixo nao basta") << "DATA"
                                       << "DATA_ALTERACAO" << false;
    QTest::newRow("lista vazia") << "A"
                                 << "" << false;
}

void TstListasColunas::ignorado() {
    QFETCH(QString, campo);
    QFETCH(QString, ignorar);
    QFETCH(bool, ignorado);
    // The ignore list goes through DividirLista first, so these rows also depend on the splitting
    // rules above.
    QCOMPARE(CampoIgnorado(campo, DividirLista(ignorar)), ignorado);
}

QTEST_APPLESS_MAIN(TstListasColunas)
#include "tst_ListasColunas.moc"
