/*
 * Pins, text for text, the SQL built for copying a table. It covers MontarTextosCopia's count,
 * selection, existence, update and insert texts, TextoContagemRegistros's count alone, and
 * TextoExistenciaLote's single existence statement for a batch of keys. Each data function fills
 * rows whose columns its test function fetches by the same names. Most rows are compared as whole
 * strings, so one changed blank in a builder fails them. DBA.TBESTITENSENTRADA is the one table
 * whose texts carry a condition on its header table.
 */
#include "apoio/EstadoProcesso.h"
#include "core/uGlobals.h"
#include "replication/TextosCopia.h"

#include <QTest>

using namespace zuk;

// The statements of a table's copy, blank for blank: they are what the databases receive.
class TstTextosCopia : public QObject {
    Q_OBJECT

private slots:
    void init() {
        teste::ReiniciarEstado();
        // The company code is fixed before each row and reset in cleanup, so no built text depends
        // on what an earlier row left.
        G().EmpresaOficial = QStringLiteral("001");
    }
    void cleanup() { teste::ReiniciarEstado(); }
    void textos_data();
    void textos();
    void contagemDaPassagemDeContagem_data();
    void contagemDaPassagemDeContagem();
    void existenciaDeUmLote_data();
    void existenciaDeUmLote();
};

void TstTextosCopia::textos_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QString>("atualizadas");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<QString>("selecao");
    QTest::addColumn<QString>("existencia");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("insert");

    // The column list reaches the selection as typed, blanks included, while insert and update use
    // trimmed names. The key list becomes name = :name pairs joined by AND. With no filter, the
    // count and selection end in WHERE 1=1 and trailing blanks.
    QTest::newRow("sem filtro, chave composta")
        << "T"
        << "K1,A, B ,K2"
        << "A, B"
        << "K1, K2" << QDate(2024, 1, 1) << "SELECT COUNT(*) AS Total FROM  T  WHERE 1=1    "
        << "SELECT K1,A, B ,K2 FROM T  WHERE 1=1  "
        << "SELECT COUNT(*) AS Total FROM T WHERE K1 = :K1 AND K2 = :K2"
        << "UPDATE T SET A = :A,B = :B WHERE K1 = :K1 AND K2 = :K2"
        << "INSERT INTO T (K1,A,B,K2) VALUES (:K1,:A,:B,:K2)";
    // A table with a change filter gets it after WHERE 1=1, with the date as yyyy-MM-dd, so
    // 2024-01-01 gives DATA_ALTERACAO > '2024-01-01'. Only the count keeps blanks after it.
    QTest::newRow("com filtro")
        << "DBA.TBUNICLIFOR"
        << "CODIGO,NOME"
        << "NOME"
        << "CODIGO" << QDate(2024, 1, 1)
        << "SELECT COUNT(*) AS Total FROM  DBA.TBUNICLIFOR  WHERE 1=1   AND DATA_ALTERACAO > "
           "'2024-01-01'  "
        << "SELECT CODIGO,NOME FROM DBA.TBUNICLIFOR  WHERE 1=1   AND DATA_ALTERACAO > "
           "'2024-01-01'"
        << "SELECT COUNT(*) AS Total FROM DBA.TBUNICLIFOR WHERE CODIGO = :CODIGO"
        << "UPDATE DBA.TBUNICLIFOR SET NOME = :NOME WHERE CODIGO = :CODIGO"
        << "INSERT INTO DBA.TBUNICLIFOR (CODIGO,NOME) VALUES (:CODIGO,:NOME)";
    // A quoted column stays quoted in the selection, while update and insert use the name without
    // its quotes, inner blank included.
    QTest::newRow("aspas saem so do update")
        << "T"
        << "K,\"A B\""
        << "\"A B\""
        << "K" << QDate() << "SELECT COUNT(*) AS Total FROM  T  WHERE 1=1    "
        << "SELECT K,\"A B\" FROM T  WHERE 1=1  "
        << "SELECT COUNT(*) AS Total FROM T WHERE K = :K"
        << "UPDATE T SET A B = :A B WHERE K = :K"
        << "INSERT INTO T (K,A B) VALUES (:K,:A B)";
    // Empty names are not refused; they leave empty pieces. An empty update list puts WHERE right
    // after SET, and the key's trailing comma adds AND  = :.
    QTest::newRow("listas com nomes vazios")
        << "T"
        << "A,,B"
        << ""
        << "K," << QDate() << "SELECT COUNT(*) AS Total FROM  T  WHERE 1=1    "
        << "SELECT A,,B FROM T  WHERE 1=1  "
        << "SELECT COUNT(*) AS Total FROM T WHERE K = :K AND  = :"
        << "UPDATE T SET  WHERE K = :K AND  = :"
        << "INSERT INTO T (A,,B) VALUES (:A,:,:B)";
    const QString itens = QStringLiteral("DBA.TBESTITENSENTRADA");
    // Items are read only where an entry header with the same company, supplier, series and
    // invoice number has a typing date on or after the day. The count and selection close its
    // parenthesis after it.
    const QString cabecalho = QStringLiteral(
        " AND  EXISTS (  SELECT 1  FROM DBA.TBESTENTRADA  WHERE DBA.TBESTENTRADA.EMPRESA = "
        "DBA.TBESTITENSENTRADA.EMPRESA    AND DBA.TBESTENTRADA.FORNECEDOR = "
        "DBA.TBESTITENSENTRADA.FORNECEDOR    AND DBA.TBESTENTRADA.SERIE = "
        "DBA.TBESTITENSENTRADA.SERIE    AND DBA.TBESTENTRADA.NUMERO_NF = "
        "DBA.TBESTITENSENTRADA.NUMERO_NF    AND DBA.TBESTENTRADA.DATA_DIGITACAO >= '2024-05-17'");
    // The existence test adds the header condition on a new line, further limited to STATUS = 'C'.
    // With no columns to update, the update has an empty SET.
    QTest::newRow("itens da entrada")
        << itens << "EMPRESA,NUMERO_NF,ITEM"
        << ""
        << "EMPRESA,NUMERO_NF,ITEM" << QDate(2024, 5, 17)
        << "SELECT COUNT(*) AS Total FROM  DBA.TBESTITENSENTRADA  WHERE 1=1  " + cabecalho + ")  "
        << "SELECT EMPRESA,NUMERO_NF,ITEM FROM DBA.TBESTITENSENTRADA  WHERE 1=1  " + cabecalho + ")"
        << "SELECT COUNT(*) AS Total FROM DBA.TBESTITENSENTRADA WHERE EMPRESA = :EMPRESA AND "
           "NUMERO_NF = :NUMERO_NF AND ITEM = :ITEM\n" +
               cabecalho + "   AND DBA.TBESTENTRADA.STATUS = 'C')"
        << "UPDATE DBA.TBESTITENSENTRADA SET  WHERE EMPRESA = :EMPRESA AND NUMERO_NF = "
           ":NUMERO_NF AND ITEM = :ITEM"
        << "INSERT INTO DBA.TBESTITENSENTRADA (EMPRESA,NUMERO_NF,ITEM) VALUES "
           "(:EMPRESA,:NUMERO_NF,:ITEM)";
    // With a null date, only parts of the texts are checked. Here the count column holds just the
    // count's opening, and the selection column holds the header condition with the day
    // 1899-12-30.
    QTest::newRow("itens sem data") << itens << "ITEM"
                                    << ""
                                    << "ITEM" << QDate() << "SELECT COUNT(*) AS Total FROM  "
                                    << QString(cabecalho).replace("2024-05-17", "1899-12-30") << ""
                                    << ""
                                    << "";
}

void TstTextosCopia::textos() {
    QFETCH(QString, tabela);
    QFETCH(QString, colunas);
    QFETCH(QString, atualizadas);
    QFETCH(QString, chave);
    QFETCH(QDate, data);
    QFETCH(QString, contagem);
    QFETCH(QString, selecao);
    QFETCH(QString, existencia);
    QFETCH(QString, update);
    QFETCH(QString, insert);
    const TextosCopia t = MontarTextosCopia(tabela, colunas, atualizadas, chave, data);
    // An empty expected existence marks the partially checked rows, since every whole-text row has
    // one.
    if (existencia.isEmpty()) {
        // Date 0 still limits the items, with the day zero, in the origin and the destination.
        QVERIFY(t.contagem.startsWith(contagem));
        QVERIFY(t.contagem.contains(selecao));
        QVERIFY(t.selecao.contains(selecao));
        QVERIFY(t.existencia.contains(QStringLiteral("\n") + selecao));
        return;
    }
    QCOMPARE(t.contagem, contagem);
    QCOMPARE(t.selecao, selecao);
    QCOMPARE(t.existencia, existencia);
    // The key-only question after a refused insert: the items' existence test without its
    // header line; no other table asks it.
    QCOMPARE(t.existenciaChave, tabela == QLatin1String("DBA.TBESTITENSENTRADA")
                                    ? existencia.section(QLatin1Char('\n'), 0, 0)
                                    : QString());
    QCOMPARE(t.update, update);
    QCOMPARE(t.insert, insert);
}

void TstTextosCopia::contagemDaPassagemDeContagem_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("esperado");
    // Called alone, the count has one blank before the table name, not MontarTextosCopia's two. A
    // null date drops the entry table's filter altogether.
    QTest::newRow("sem filtro") << "DBA.TBGERESTADO" << QDate(2024, 1, 1)
                                << "SELECT COUNT(*) AS Total FROM DBA.TBGERESTADO  WHERE 1=1    ";
    QTest::newRow("com filtro")
        << "DBA.TBESTENTRADA" << QDate(2024, 1, 1)
        << "SELECT COUNT(*) AS Total FROM DBA.TBESTENTRADA  WHERE 1=1   AND DATA_DIGITACAO >= "
           "'2024-01-01'  ";
    QTest::newRow("sem data") << "DBA.TBESTENTRADA" << QDate()
                              << "SELECT COUNT(*) AS Total FROM DBA.TBESTENTRADA  WHERE 1=1    ";
}

void TstTextosCopia::contagemDaPassagemDeContagem() {
    QFETCH(QString, tabela);
    QFETCH(QDate, data);
    QFETCH(QString, esperado);
    QCOMPARE(TextoContagemRegistros(tabela, data), esperado);
}

void TstTextosCopia::existenciaDeUmLote_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("chave");
    QTest::addColumn<QStringList>("extras");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("esperado");
    // One key column gives an IN list. Each parameter is named L, the row index, an underscore,
    // then the key column's index.
    QTest::newRow("chave de uma coluna: IN")
        << "DBA.TBUNICLIFOR" << QStringList{"CODIGO"} << QStringList{} << 3
        << "SELECT CODIGO FROM DBA.TBUNICLIFOR WHERE CODIGO IN (:L0_0, :L1_0, :L2_0)";
    // Several key columns give one parenthesized AND group per row; with a single row no OR
    // appears.
    QTest::newRow("uma linha, chave composta")
        << "T" << QStringList{"K1", "K2"} << QStringList{} << 1
        << "SELECT K1, K2 FROM T WHERE (K1 = :L0_0 AND K2 = :L0_1)";
    // Rows 0 and 1, then 2, 3 and 4 split again: a balanced tree, the rows in order.
    QTest::newRow("chave composta: OR em árvore")
        << "T" << QStringList{"K1", "K2"} << QStringList{"A"} << 5
        << "SELECT K1, K2, A FROM T WHERE (((K1 = :L0_0 AND K2 = :L0_1) OR (K1 = :L1_0 AND K2 = "
           ":L1_1)) OR ((K1 = :L2_0 AND K2 = :L2_1) OR ((K1 = :L3_0 AND K2 = :L3_1) OR (K1 = "
           ":L4_0 AND K2 = :L4_1))))";
    // Names that need quoting are wrapped in double quotes with inner quotes doubled. Extra
    // columns are only selected, never compared.
    QTest::newRow("nomes que pedem aspas")
        << "T" << QStringList{"A B"} << QStringList{"C\"D"} << 1
        << "SELECT \"A B\", \"C\"\"D\" FROM T WHERE \"A B\" IN (:L0_0)";
    QTest::newRow("itens da entrada: a condição do cabeçalho no destino")
        << "DBA.TBESTITENSENTRADA" << QStringList{"EMPRESA", "ITEM"} << QStringList{} << 1
        << "SELECT EMPRESA, ITEM FROM DBA.TBESTITENSENTRADA WHERE (EMPRESA = :L0_0 AND ITEM = "
           ":L0_1)\n AND  EXISTS (  SELECT 1  FROM DBA.TBESTENTRADA  WHERE "
           "DBA.TBESTENTRADA.EMPRESA = DBA.TBESTITENSENTRADA.EMPRESA    AND "
           "DBA.TBESTENTRADA.FORNECEDOR = DBA.TBESTITENSENTRADA.FORNECEDOR    AND "
           "DBA.TBESTENTRADA.SERIE = DBA.TBESTITENSENTRADA.SERIE    AND "
           "DBA.TBESTENTRADA.NUMERO_NF = DBA.TBESTITENSENTRADA.NUMERO_NF    AND "
           "DBA.TBESTENTRADA.DATA_DIGITACAO >= '2024-05-17'   AND DBA.TBESTENTRADA.STATUS = "
           "'C')";
}

// The fast path's one statement for a batch's keys: portable SQL, one parameter per row and
// key column, in that order, the entry items' condition kept.
void TstTextosCopia::existenciaDeUmLote() {
    QFETCH(QString, tabela);
    QFETCH(QStringList, chave);
    QFETCH(QStringList, extras);
    QFETCH(int, linhas);
    QFETCH(QString, esperado);
    // Every row gets the day 2024-05-17, but it shows only in the items' header condition.
    QCOMPARE(TextoExistenciaLote(tabela, chave, extras, linhas, QDate(2024, 5, 17)), esperado);
}

QTEST_APPLESS_MAIN(TstTextosCopia)
#include "tst_TextosCopia.moc"
