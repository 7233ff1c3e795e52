#include "apoio/Esperados.h"
#include "apoio/EstadoProcesso.h"
#include "core/Falhas.h"
#include "core/uGlobals.h"
#include "replication/uFiltros.h"

#include <QTest>

using namespace zuk;

// The change filters are pure text: every blank reaches the database, so the fragments are
// compared whole, for one day (2024-05-17) and one company code (001).
class TstFiltros : public QObject {
    Q_OBJECT

private slots:
    void init() {
        teste::ReiniciarEstado();
        G().EmpresaOficial = QStringLiteral("001");
    }
    void cleanup() { teste::ReiniciarEstado(); }

    void fragmentoPorTabela_data();
    void fragmentoPorTabela();
    void dataZero_data();
    void dataZero();
    void horaDoDiaNaoConta();
    void nomesForaDaTabela_data();
    void nomesForaDaTabela();
    void empresaComAspas();
    void empresaLidaACadaChamada();
    void dataDoCampo_data();
    void dataDoCampo();
};

namespace {
// One row per table with a change filter; the expected fragment, for the day below and the
// company 001, is the table's file under dados/filtros/, read as it stands.
void TabelaFragmentos() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("esperado");
    for (const char* tabela :
         {"DBA.TBUNICLIFORDADOS", "DBA.TBUNICLIFOR", "DBA.TBUNICLIFORCREDITO", "DBA.TBUNIPFISICA",
          "DBA.TBUNIPJURIDICA", "DBA.TBUNICLIFORREGRACOMERCIAL", "DBA.TBESTPRODUTO",
          "DBA.TBESTPRODUTO_ALMOX", "DBA.TBESTFOR_PROD", "DBA.TBESTITENSTABELAPRECO",
          "DBA.TBESTITENSTABELAPRECOVALORES", "DBA.TBESTENTRADA", "DBA.TBESTITENSENTRADA",
          "DBA.TBESTITENSENTRADA_DESTINO"}) {
        const QString nome = QLatin1String(tabela);
        QTest::newRow(tabela) << nome
                              << teste::LerEsperado(QStringLiteral(ZUK_PASTA_DADOS "/filtros/") +
                                                    nome + QStringLiteral(".sql"));
    }
}

const QDate kDia(2024, 5, 17);
} // namespace

void TstFiltros::fragmentoPorTabela_data() {
    TabelaFragmentos();
}

void TstFiltros::fragmentoPorTabela() {
    QFETCH(QString, tabela);
    QFETCH(QString, esperado);
    QCOMPARE(MontarFiltro(tabela, kDia), esperado);
}

void TstFiltros::dataZero_data() {
    TabelaFragmentos();
}

// Without a date the twelve change-dated tables are read whole; the invoice items still compare
// their header's typing date, with the day zero.
void TstFiltros::dataZero() {
    QFETCH(QString, tabela);
    QFETCH(QString, esperado);
    const bool itens = tabela.startsWith(QLatin1String("DBA.TBESTITENSENTRADA"));
    const QString semData =
        itens ? esperado.replace(QLatin1String("'2024-05-17'"), QLatin1String("'1899-12-30'"))
              : QString();
    QCOMPARE(MontarFiltro(tabela, QDate()), semData);
    QCOMPARE(MontarFiltro(tabela, QDateTime()), semData);
    if (itens)
        QVERIFY(semData.contains(QLatin1String("'1899-12-30'")));
}

void TstFiltros::horaDoDiaNaoConta() {
    for (const char* tabela : {"DBA.TBESTFOR_PROD", "DBA.TBESTENTRADA", "DBA.TBUNICLIFOR"}) {
        const QString nome = QLatin1String(tabela);
        const QString meiaNoite = MontarFiltro(nome, kDia);
        QVERIFY(meiaNoite.contains(QLatin1String("'2024-05-17'")));
        QCOMPARE(MontarFiltro(nome, QDateTime(kDia, QTime(23, 59, 59))), meiaNoite);
        QCOMPARE(MontarFiltro(nome, QDateTime(kDia, QTime(0, 0))), meiaNoite);
    }
}

void TstFiltros::nomesForaDaTabela_data() {
    QTest::addColumn<QString>("tabela");
    QTest::newRow("registro geral") << QStringLiteral("DBA.TBGERESTADO");
    QTest::newRow("minusculas") << QStringLiteral("dba.tbunicliFor");
    QTest::newRow("dono minusculo") << QStringLiteral("dba.TBESTENTRADA");
    QTest::newRow("sem dono") << QStringLiteral("TBESTENTRADA");
    QTest::newRow("blank a mais") << QStringLiteral("DBA.TBESTENTRADA ");
    QTest::newRow("vazio") << QString();
}

void TstFiltros::nomesForaDaTabela() {
    QFETCH(QString, tabela);
    QCOMPARE(MontarFiltro(tabela, kDia), QString());
    QCOMPARE(MontarFiltro(tabela, QDate(1900, 1, 1)), QString());
    QCOMPARE(MontarFiltro(tabela, QDate()), QString());
}

// A quote in the company code stays inside one literal; a code that looks like a piece of the
// template is copied as it stands.
void TstFiltros::empresaComAspas() {
    G().EmpresaOficial = QStringLiteral("0'1 {DATA}");
    QCOMPARE(MontarFiltro(QStringLiteral("DBA.TBUNICLIFORCREDITO"), kDia),
             QStringLiteral(" AND DATA_AUTORIZACAO > '2024-05-17' AND "
                            "DBA.TBUNICLIFORCREDITO.EMPRESA = '0''1 {DATA}'"));
}

void TstFiltros::empresaLidaACadaChamada() {
    const QString nome = QStringLiteral("DBA.TBESTPRODUTO");
    QVERIFY(MontarFiltro(nome, kDia).contains(QLatin1String("EMPRESA = '001' AND")));
    G().EmpresaOficial = QStringLiteral("002");
    const QString depois = MontarFiltro(nome, kDia);
    QVERIFY(depois.contains(QLatin1String("EMPRESA = '002' AND")));
    QVERIFY(!depois.contains(QLatin1String("'001'")));
}

void TstFiltros::dataDoCampo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("dia") << "2024-05-17" << QDate(2024, 5, 17) << false;
    QTest::newRow("Geral") << "1900-01-01" << QDate(1900, 1, 1) << false;
    QTest::newRow("vazio e sem data") << "" << QDate() << false;
    QTest::newRow("outra forma") << "17/05/2024" << QDate() << true;
    QTest::newRow("dia que nao existe") << "2024-02-30" << QDate() << true;
    QTest::newRow("brancos") << " " << QDate() << true;
}

// The date field's text: empty means no date; anything else must be a day.
void TstFiltros::dataDoCampo() {
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    QFETCH(bool, recusada);
    QString erro;
    QDate lida;
    try {
        lida = DataDoFiltro(texto);
    } catch (const ErroData& e) {
        erro = e.mensagem();
    }
    QCOMPARE(lida, data);
    QCOMPARE(erro, recusada ? QStringLiteral("'%1' não é uma data válida").arg(texto) : QString());
}

QTEST_APPLESS_MAIN(TstFiltros)
#include "tst_uFiltros.moc"
