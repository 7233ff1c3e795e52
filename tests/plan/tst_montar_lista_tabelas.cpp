// The plan applied: ListaTabelas replaced as a whole, and the clean-ups run on a real
// contingency database (the demo pair), in order, deleting only the contingency company's
// rows, and never stopping the build when one of them fails.
#include "apoio/ParDemo.h"
#include "core/uConfiguracao.h"
#include "plan/CatalogoPlano.h"
#include "plan/MontarListaTabelas.h"

#include <map>
#include <memory>
#include <QTest>

using namespace zuk;

namespace {

const QStringList TabelasLimpas{
    "TBESTLIGCONDICAO",       "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
    "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM",
};

// Rows per table and company code.
using Contagem = std::map<std::pair<QString, QString>, qint64>;

Contagem Contar(const QString& arquivo, const QStringList& tabelas = TabelasLimpas) {
    Contagem c;
    for (const QString& t : tabelas) {
        const auto linhas = apoio::linhas(
            arquivo, QStringLiteral("SELECT EMPRESA, COUNT(*) FROM %1 GROUP BY EMPRESA").arg(t));
        for (const QVariantList& l : linhas)
            c[{t, l.at(0).toString()}] = l.at(1).toLongLong();
    }
    return c;
}

EntradasPlano Limpezas(bool condicaoPagamento, bool regraComercial, const QString& empresa) {
    EntradasPlano e;
    e.chkbxConfigForcaCondicaoPagamento = condicaoPagamento;
    e.chkbxConfigForcaRegraComercial = regraComercial;
    e.EmpresaContingencia = empresa;
    return e;
}

} // namespace

class TstMontarListaTabelas : public QObject {
    Q_OBJECT

    std::unique_ptr<apoio::ParDemo> m_par;

    QString contingencia() const { return m_par->contingencia(); }

private slots:
    // Every case starts from a fresh pair: the clean-ups delete rows. The destination opens
    // itself at its first statement.
    void init() {
        m_par = std::make_unique<apoio::ParDemo>();
        CriarConexao(SlotConexao::Destino, apoio::ParDemo::nomeContingencia(), QString());
        ListaTabelas().clear();
    }
    void cleanup() {
        LiberarConexoes();
        m_par.reset();
    }

    // The demo holds rows of the contingency company and of another one in every table the
    // clean-ups empty; without them the tests below would prove nothing.
    void demoTemAsDuasEmpresas() {
        const Contagem c = Contar(contingencia());
        for (const QString& t : TabelasLimpas) {
            QVERIFY2(c.count({t, "001"}) && c.at({t, "001"}) > 0, qPrintable(t));
            QVERIFY2(c.count({t, "002"}) && c.at({t, "002"}) > 0, qPrintable(t));
        }
    }

    void limpezas_data() {
        QTest::addColumn<bool>("condicaoPagamento");
        QTest::addColumn<bool>("regraComercial");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("esvaziadas");

        const QStringList regras = TabelasLimpas.mid(1);
        QTest::newRow("neither box") << false << false << "001" << QStringList{};
        QTest::newRow("payment condition")
            << true << false << "001" << QStringList{"TBESTLIGCONDICAO"};
        QTest::newRow("commercial rules") << false << true << "001" << regras;
        QTest::newRow("both") << true << true << "001" << TabelasLimpas;
        QTest::newRow("both, the other company") << true << true << "002" << TabelasLimpas;
        QTest::newRow("code with a quote") << true << true << "0'1" << QStringList{};
        QTest::newRow("code that tries to widen the condition")
            << true << true << "001' OR '1'='1" << QStringList{};
        QTest::newRow("empty code") << true << true << "" << QStringList{};
    }

    // Exactly the rows of the given company go, from exactly the tables its boxes name; the
    // plan is built in every case.
    void limpezas() {
        QFETCH(bool, condicaoPagamento);
        QFETCH(bool, regraComercial);
        QFETCH(QString, empresa);
        QFETCH(QStringList, esvaziadas);

        Contagem esperada = Contar(contingencia());
        for (auto it = esperada.begin(); it != esperada.end();)
            it = esvaziadas.contains(it->first.first) && it->first.second == empresa
                     ? esperada.erase(it)
                     : std::next(it);

        const EntradasPlano e = Limpezas(condicaoPagamento, regraComercial, empresa);
        const Plano aplicado = MontarListaTabelas(e);

        QCOMPARE(Contar(contingencia()), esperada);
        QCOMPARE(ListaTabelas().size(), size_t(TamanhoCatalogo));
        QCOMPARE(ListaTabelas(), PrepararPlano(e).tabelas);
        QCOMPARE(aplicado.limpezas, PrepararPlano(e).limpezas);
    }

    // The payment-condition links go first, then the commercial rules in their order: the
    // destination itself records the order in which its rows were deleted.
    void ordem() {
        QString sql = QStringLiteral(
            "CREATE TABLE ORDEM_LIMPEZA (N INTEGER PRIMARY KEY AUTOINCREMENT, TABELA TEXT);");
        for (const QString& t : TabelasLimpas)
            sql += QStringLiteral("CREATE TRIGGER TRG_ORDEM_%1 AFTER DELETE ON %1 BEGIN "
                                  "INSERT INTO ORDEM_LIMPEZA (TABELA) VALUES ('%1'); END;")
                       .arg(t);
        apoio::executar(contingencia(), sql);

        MontarListaTabelas(Limpezas(true, true, "001"));

        QStringList ordem;
        for (const QVariantList& l :
             apoio::linhas(contingencia(), "SELECT TABELA FROM ORDEM_LIMPEZA GROUP BY TABELA "
                                           "ORDER BY MIN(N)"))
            ordem << l.at(0).toString();
        QCOMPARE(ordem, TabelasLimpas);
        // No table is touched twice: each one's deletions are contiguous.
        const auto blocos = apoio::linhas(
            contingencia(), "SELECT COUNT(*) FROM ORDEM_LIMPEZA A JOIN ORDEM_LIMPEZA B "
                            "ON B.N = A.N + 1 WHERE A.TABELA <> B.TABELA");
        QCOMPARE(blocos.first().first().toLongLong(), qint64(TabelasLimpas.size() - 1));
    }

    void falhaNaoInterrompe_data() {
        QTest::addColumn<QString>("ausente");
        for (const QString& t : {TabelasLimpas.first(), TabelasLimpas.at(3), TabelasLimpas.last()})
            QTest::newRow(qPrintable(t)) << t;
    }

    // A destination without one of the tables: that statement fails, the others still run and
    // the plan is still built.
    void falhaNaoInterrompe() {
        QFETCH(QString, ausente);
        apoio::executar(contingencia(), QStringLiteral("DROP TABLE ") + ausente);
        QStringList presentes = TabelasLimpas;
        presentes.removeAll(ausente);
        Contagem esperada = Contar(contingencia(), presentes);
        for (auto it = esperada.begin(); it != esperada.end();)
            it = it->first.second == QLatin1String("001") ? esperada.erase(it) : std::next(it);

        const EntradasPlano e = Limpezas(true, true, "001");
        MontarListaTabelas(e);

        QCOMPARE(Contar(contingencia(), presentes), esperada);
        QCOMPARE(ListaTabelas(), PrepararPlano(e).tabelas);
    }

    // A destination that cannot be reached fails every clean-up, and the plan is still built.
    void destinoInalcancavel() {
        const Contagem antes = Contar(contingencia());
        CriarConexao(SlotConexao::Destino, QStringLiteral("NAO_EXISTE"), QString());
        const EntradasPlano e = Limpezas(true, true, "001");
        MontarListaTabelas(e);
        QCOMPARE(ListaTabelas(), PrepararPlano(e).tabelas);
        QCOMPARE(Contar(contingencia()), antes);
    }

    // Every call replaces the whole list; nothing of an earlier plan survives, and with
    // every switch off nothing at all reaches the destination.
    void substituiLista() {
        TItemTabela estranho;
        estranho.NomeTabela = QStringLiteral("DBA.SOBRA");
        estranho.ApenasInserir = true;
        ListaTabelas() = {estranho, estranho};
        const Contagem antes = Contar(contingencia());

        MontarListaTabelas(EntradasPlano{});
        QCOMPARE(ListaTabelas().size(), size_t(TamanhoCatalogo));
        QCOMPARE(ListaTabelas(), PrepararPlano(EntradasPlano{}).tabelas);
        for (const TItemTabela& item : ListaTabelas())
            QVERIFY2(!item.ApenasInserir && !item.ApenasAtualizar, qPrintable(item.NomeTabela));
        QCOMPARE(Contar(contingencia()), antes);
    }

    // "Versão Antiga" turned off before a later replication: the later plan discovers the
    // payment conditions' columns again.
    void versaoAntigaLigadaEDesligada() {
        EntradasPlano e;
        e.chkbxParametrosCadastrosGeraisReplicar = true;
        e.chkbxConfigVersaoAntiga = true;
        MontarListaTabelas(e);
        const TItemTabela antiga = ListaTabelas().at(30);
        QCOMPARE(antiga.NomeTabela, QStringLiteral("DBA.TBESTCONDICAOPAGTO"));
        QCOMPARE(antiga.CamposOriginais,
                 QString::fromLatin1(ListasCondicaoPagtoVersaoAntiga.CamposOriginais));
        QVERIFY(!antiga.CamposAtualizados.isEmpty());
        QCOMPARE(antiga.ChavePrimaria, QStringLiteral("EMPRESA,CODIGO"));

        e.chkbxConfigVersaoAntiga = false;
        MontarListaTabelas(e);
        QCOMPARE(ListaTabelas().size(), size_t(TamanhoCatalogo));
        const TItemTabela atual = ListaTabelas().at(30);
        QCOMPARE(atual.NomeTabela, QStringLiteral("DBA.TBESTCONDICAOPAGTO"));
        QVERIFY(atual.ApenasInserir);
        QVERIFY(atual.CamposOriginais.isEmpty());
        QVERIFY(atual.CamposAtualizados.isEmpty());
        QVERIFY(atual.ChavePrimaria.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstMontarListaTabelas)
#include "tst_montar_lista_tabelas.moc"
