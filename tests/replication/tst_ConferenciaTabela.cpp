#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "BancoTeste.h"
#include "core/Falhas.h"
#include "replication/ConferenciaPlano.h"
#include "replication/CopiadorTabela.h"
#include "replication/DescobertaColunas.h"

#include <QTest>

#include <optional>

using namespace zuk;

// The check of one table on the demo pair: a copy compares equal whatever the destination's
// column kinds make of its values, a changed value shows in its column, rows count by what the
// plan does with them, and keys are merged in the order the database gives them.
class TstConferenciaTabela : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copiaConfere_data();
    void copiaConfere();
    void linhasContamPeloPlano_data();
    void linhasContamPeloPlano();
    void sobrasSoSemFiltro_data();
    void sobrasSoSemFiltro();
    void ordemDasChaves_data();
    void ordemDasChaves();
    void tabelaQueFalhaNaoParaAsOutras();

private:
    std::optional<teste::ParDemo> m_par;
    std::optional<teste::Gravadores> m_g;

    QString origem() const { return m_par->origem(); }
    QString destino() const { return m_par->contingencia(); }
    void nosDois(const QString& sql) const {
        teste::Executar(origem(), sql);
        teste::Executar(destino(), sql);
    }
    void copiar(const QString& tabela, bool inserir, bool atualizar) {
        const ColunasTabela c = DescobrirColunas(tabela, {});
        ContagemTabela contagem{tabela};
        CopiarRegistros(tabela, c.todas, c.atualizadas, c.chave, inserir, atualizar, m_g->elementos,
                        QString(), contagem);
        QCOMPARE(contagem.falhas, qint64(0));
    }
    static TItemTabela Item(const QString& tabela, bool inserir, bool atualizar) {
        TItemTabela item;
        item.NomeTabela = tabela;
        item.ApenasInserir = inserir;
        item.ApenasAtualizar = atualizar;
        return item;
    }
};

void TstConferenciaTabela::init() {
    teste::ReiniciarEstado();
    m_par.emplace();
    m_g.emplace();
    teste::EstadoInicial();
    teste::Conectar();
}

void TstConferenciaTabela::cleanup() {
    teste::ReiniciarEstado();
    m_g.reset();
    m_par.reset();
}

void TstConferenciaTabela::copiaConfere_data() {
    QTest::addColumn<QString>("tipoOrigem");
    QTest::addColumn<QString>("valor"); // as SQL
    QTest::addColumn<QString>("tipoDestino");
    const struct {
        const char* nome;
        const char* tipoOrigem;
        const char* valor;
        const char* tipoDestino;
    } casos[] = {
        {"smallint num integer", "SMALLINT", "7", "INTEGER"},
        {"inteiro num texto", "INTEGER", "42", "VARCHAR(10)"},
        {"data e hora num date", "TIMESTAMP", "'2024-01-05 10:11:12'", "DATE"},
        {"data e hora com fracao", "TIMESTAMP", "'2024-01-05 10:11:12.5'", "TIMESTAMP"},
        {"data e hora com microssegundos", "TIMESTAMP", "'2024-01-05 10:11:12.123456'",
         "TIMESTAMP"},
        {"hora", "TIME", "'10:11:12'", "TIME"},
        {"data", "DATE", "'2024-02-29'", "DATE"},
        {"double num numeric", "DOUBLE", "1.25", "NUMERIC(15,2)"},
        {"bit", "BIT", "1", "BIT"},
        {"texto com aspas e acentos", "VARCHAR(40)", "'d''Ávila 😀'", "VARCHAR(40)"},
        {"texto que nao e UTF-8", "VARCHAR(10)", "CAST(X'FF41' AS TEXT)", "VARCHAR(10)"},
        {"bytes com zeros", "LONG BINARY", "X'000102'", "LONG BINARY"},
        {"nulo", "VARCHAR(10)", "NULL", "VARCHAR(10)"},
    };
    for (const auto& c : casos)
        for (const char* via : {"insert", "update"})
            QTest::addRow("%s, %s", c.nome, via) << c.tipoOrigem << c.valor << c.tipoDestino;
}

// What a copy wrote compares equal, by insert as by update, also where the destination's
// column kind changes the value's form; any other value in its place is a difference of that
// column.
void TstConferenciaTabela::copiaConfere() {
    QFETCH(QString, tipoOrigem);
    QFETCH(QString, valor);
    QFETCH(QString, tipoDestino);
    const bool viaUpdate = QString::fromLatin1(QTest::currentDataTag()).endsWith("update");
    const QString tabela = QStringLiteral("DBA.TBCONFERE");
    teste::Executar(origem(),
                    QStringLiteral("CREATE TABLE TBCONFERE (ID INTEGER NOT NULL, V %1, "
                                   "PRIMARY KEY (ID)); INSERT INTO TBCONFERE VALUES (1, %2)")
                        .arg(tipoOrigem, valor));
    teste::Executar(destino(), QStringLiteral("CREATE TABLE TBCONFERE (ID INTEGER NOT NULL, V %1, "
                                              "PRIMARY KEY (ID))")
                                   .arg(tipoDestino));
    if (viaUpdate)
        teste::Executar(destino(), QStringLiteral("INSERT INTO TBCONFERE VALUES (1, NULL)"));
    copiar(tabela, !viaUpdate, viaUpdate);

    const ConferenciaTabela t = ConferirTabela(Item(tabela, true, true), QString(), 10);
    QCOMPARE(t.colunas, (QStringList{"ID", "V"}));
    QCOMPARE(t.iguais, qint64(1));
    QCOMPARE(t.diferentes, qint64(0));
    QCOMPARE(t.ausentes, qint64(0));

    teste::Executar(destino(), valor == QLatin1String("NULL")
                                   ? QStringLiteral("UPDATE TBCONFERE SET V = '0'")
                                   : QStringLiteral("UPDATE TBCONFERE SET V = NULL"));
    const ConferenciaTabela mudada = ConferirTabela(Item(tabela, true, true), QString(), 10);
    QCOMPARE(mudada.diferentes, qint64(1));
    QCOMPARE(mudada.diferencasPorColuna, (std::vector<qint64>{0, 1}));
    QCOMPARE(mudada.listaDiferentes.size(), size_t(1));
    QCOMPARE(mudada.listaDiferentes[0].colunas, QStringList{"V"});
    QCOMPARE(mudada.listaDiferentes[0].chave.at(0).toLongLong(), 1);
}

void TstConferenciaTabela::linhasContamPeloPlano_data() {
    QTest::addColumn<bool>("inserir");
    QTest::addColumn<bool>("atualizar");
    QTest::addColumn<QStringList>("colunas");
    // iguais, ausentes, naoInseridas, diferentes, soNoDestino
    QTest::addColumn<QList<qint64>>("contagens");
    QTest::newRow("insere e atualiza")
        << true << true << QStringList{"ID", "V"} << QList<qint64>{1, 1, 0, 1, 1};
    QTest::newRow("so insere") << true << false << QStringList{"ID"}
                               << QList<qint64>{2, 1, 0, 0, 0};
    QTest::newRow("so atualiza") << false << true << QStringList{"ID", "V"}
                                 << QList<qint64>{1, 0, 1, 1, 0};
}

// Origin rows 1, 2, 3; the destination lacks 1, holds 2 with another value, 3 as it is, and 4 of
// its own. A missing row is a difference only where the plan inserts; values are compared only
// where it updates (an insert never rewrites a row that is there); the destination's own rows
// are looked for only where it inserts and updates everything.
void TstConferenciaTabela::linhasContamPeloPlano() {
    QFETCH(bool, inserir);
    QFETCH(bool, atualizar);
    QFETCH(QStringList, colunas);
    QFETCH(QList<qint64>, contagens);
    nosDois(QStringLiteral("CREATE TABLE TBCONFERE (ID INTEGER NOT NULL, V VARCHAR(10), "
                           "PRIMARY KEY (ID))"));
    teste::Executar(origem(),
                    QStringLiteral("INSERT INTO TBCONFERE VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    teste::Executar(destino(),
                    QStringLiteral("INSERT INTO TBCONFERE VALUES (2, 'B'), (3, 'c'), (4, 'd')"));
    const ConferenciaTabela t =
        ConferirTabela(Item(QStringLiteral("DBA.TBCONFERE"), inserir, atualizar), QString(), 10);
    QCOMPARE(t.colunas, colunas);
    QCOMPARE((QList<qint64>{t.iguais, t.ausentes, t.naoInseridas, t.diferentes, t.soNoDestino}),
             contagens);
    QCOMPARE(t.lidasOrigem, qint64(3));
    QCOMPARE(t.lidasDestino, qint64(3));
    QCOMPARE(t.listaAusentes.size(), size_t(t.ausentes));
    if (t.ausentes)
        QCOMPARE(t.listaAusentes[0].chave.at(0).toLongLong(), 1);
    if (t.soNoDestino)
        QCOMPARE(t.listaSoNoDestino[0].chave.at(0).toLongLong(), 4);
    if (t.diferentes)
        QCOMPARE(t.listaDiferentes[0].colunas, QStringList{"V"});
}

void TstConferenciaTabela::sobrasSoSemFiltro_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("inserir");
    QTest::addColumn<bool>("atualizar");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("sobras");
    QTest::newRow("cadastro geral") << "DBA.TBGERESTADO" << true << true << "2026-06-01" << true;
    QTest::newRow("cadastro geral, so insere")
        << "DBA.TBGERESTADO" << true << false << "2026-06-01" << false;
    QTest::newRow("clientes sem data") << "DBA.TBUNICLIFOR" << true << true << "" << true;
    QTest::newRow("clientes desde uma data")
        << "DBA.TBUNICLIFOR" << true << true << "2026-06-01" << false;
    QTest::newRow("itens de entrada sem data")
        << "DBA.TBESTITENSENTRADA" << true << true << "" << false;
}

// The destination's own rows are only looked for where the plan reads every origin row of the
// table: with a change filter, a row outside the window is no row of the origin's "under the
// filter". The origin's rows read are the ones the filter lets through.
void TstConferenciaTabela::sobrasSoSemFiltro() {
    QFETCH(QString, tabela);
    QFETCH(bool, inserir);
    QFETCH(bool, atualizar);
    QFETCH(QString, data);
    QFETCH(bool, sobras);
    const ConferenciaTabela t = ConferirTabela(Item(tabela, inserir, atualizar), data, 0);
    QCOMPARE(t.conferirSobras, sobras);
    const QString nome = QString(tabela).remove(QStringLiteral("DBA."));
    const QString janela = tabela == QLatin1String("DBA.TBUNICLIFOR") && !data.isEmpty()
                               ? QStringLiteral("DATA_ALTERACAO > '%1'").arg(data)
                               : QString();
    if (tabela != QLatin1String("DBA.TBESTITENSENTRADA"))
        QCOMPARE(t.lidasOrigem, teste::Contar(origem(), nome, janela));
    if (!sobras)
        QCOMPARE(t.soNoDestino, qint64(0));
    QVERIFY(t.listaAusentes.empty()); // none listed with --mostrar 0
}

void TstConferenciaTabela::ordemDasChaves_data() {
    QTest::addColumn<QString>("chave");    // the key columns' definition
    QTest::addColumn<QString>("naOrigem"); // rows, as SQL values
    QTest::addColumn<QString>("noDestino");
    QTest::addColumn<QList<qint64>>("contagens"); // iguais, diferentes, soNoDestino
    QTest::addColumn<QString>("falha");           // part of the refusal; empty: none
    QTest::newRow("texto sem caixa, caixas trocadas")
        << "K VARCHAR(10) COLLATE NOCASE NOT NULL, PRIMARY KEY (K)"
        << "('a'), ('B'), ('c'), ('_x')"
        << "('A'), ('b'), ('c'), ('_x'), ('Z')" << QList<qint64>{2, 2, 1} << "";
    QTest::newRow("texto binario, caixas misturadas")
        << "K VARCHAR(10) NOT NULL, PRIMARY KEY (K)"
        << "('a'), ('B'), ('c'), ('_x')"
        << "('a'), ('B'), ('c'), ('_x'), ('D')" << QList<qint64>{4, 0, 1} << "";
    QTest::newRow("acentos e emoji")
        << "K VARCHAR(10) NOT NULL, PRIMARY KEY (K)"
        << "('e'), ('é'), ('😀'), ('\xef\xbd\x81')"
        << "('e'), ('é'), ('😀'), ('\xef\xbd\x81')" << QList<qint64>{4, 0, 0} << "";
    QTest::newRow("chave composta")
        << "E VARCHAR(3) NOT NULL, N INTEGER NOT NULL, "
           "PRIMARY KEY (E, N)"
        << "('001', 2), ('001', 10), ('002', 1)"
        << "('001', 2), ('001', 10), ('002', 1), ('002', 3)" << QList<qint64>{3, 0, 1} << "";
    // RTRIM takes 'a ' and 'a' for one text: the rows come in an order neither comparison
    // gives, and the table is refused rather than merged wrongly.
    QTest::newRow("ordem que o ZUK nao reproduz")
        << "K VARCHAR(10) COLLATE RTRIM NOT NULL, N INTEGER NOT NULL, PRIMARY KEY (K, N)"
        << "('a ', 1), ('a', 2)"
        << "('a ', 1), ('a', 2)" << QList<qint64>{0, 0, 0} << "K='a ', N=1";
}

// Both sides come ordered by the database; the merge takes texts first without regard to the
// case of ASCII letters, then by code point alone when the rows say so, and refuses a table
// whose rows follow neither order. A key equal but for its case is the same row, its key shown
// as a difference.
void TstConferenciaTabela::ordemDasChaves() {
    QFETCH(QString, chave);
    QFETCH(QString, naOrigem);
    QFETCH(QString, noDestino);
    QFETCH(QList<qint64>, contagens);
    QFETCH(QString, falha);
    nosDois(QStringLiteral("CREATE TABLE TBCONFERE (%1)").arg(chave));
    teste::Executar(origem(), QStringLiteral("INSERT INTO TBCONFERE VALUES %1").arg(naOrigem));
    teste::Executar(destino(), QStringLiteral("INSERT INTO TBCONFERE VALUES %1").arg(noDestino));
    const TItemTabela item = Item(QStringLiteral("DBA.TBCONFERE"), true, true);
    if (!falha.isEmpty()) {
        try {
            ConferirTabela(item, QString(), 10);
            QFAIL("rows out of order were merged");
        } catch (const ErroZuk& e) {
            QVERIFY2(e.mensagem().contains(falha), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("não vêm na ordem")),
                     qPrintable(e.mensagem()));
        }
        return;
    }
    const ConferenciaTabela t = ConferirTabela(item, QString(), 10);
    QCOMPARE((QList<qint64>{t.iguais, t.diferentes, t.soNoDestino}), contagens);
    QCOMPARE(t.ausentes, qint64(0));
    for (const LinhaListada& l : t.listaDiferentes)
        QCOMPARE(l.colunas, QStringList{"K"});
}

// A table that cannot be compared keeps its reason and the plan's next tables are compared; a
// table the plan lists twice alike is compared once.
void TstConferenciaTabela::tabelaQueFalhaNaoParaAsOutras() {
    teste::Executar(origem(), QStringLiteral("CREATE TABLE TBCONFERE (ID INTEGER NOT NULL, "
                                             "V VARCHAR(10), PRIMARY KEY (ID))"));
    teste::Executar(
        destino(),
        QStringLiteral("CREATE TABLE TBCONFERE (ID INTEGER NOT NULL, PRIMARY KEY (ID))"));
    const TItemTabela estados = Item(QStringLiteral("DBA.TBGERESTADO"), true, true);
    ResultadoConferencia r;
    ConferirPlano({Item(QStringLiteral("DBA.TBCONFERE"), true, true), estados, estados}, QString(),
                  10, r);
    QCOMPARE(r.tabelas.size(), size_t(2));
    QCOMPARE(r.tabelas[0].nomeTabela, QStringLiteral("DBA.TBCONFERE"));
    QVERIFY2(r.tabelas[0].erro.contains(QLatin1String("V")), qPrintable(r.tabelas[0].erro));
    QCOMPARE(r.tabelas[1].nomeTabela, QStringLiteral("DBA.TBGERESTADO"));
    QVERIFY(r.tabelas[1].erro.isEmpty());
    QCOMPARE(r.tabelas[1].lidasOrigem, teste::Contar(origem(), QStringLiteral("TBGERESTADO")));
    QCOMPARE(r.tabelasComErro, 1);
}

QTEST_GUILESS_MAIN(TstConferenciaTabela)
#include "tst_ConferenciaTabela.moc"
