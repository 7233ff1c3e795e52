// The plan applied: ListaTabelas replaced as a whole without writing anything, and the
// clean-ups run by the replication on a real contingency database (the demo pair), each with
// its own table's copy, in order, deleting only the contingency company's rows, never when the
// plan does not put them back, and undone with the table's copy when that copy does not end.
#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "apoio/ParDemo.h"
#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "plan/CatalogoPlano.h"
#include "plan/LimpezasPlano.h"
#include "plan/MontarListaTabelas.h"

#include <QTest>

#include <map>
#include <memory>

using namespace zuk;

namespace {

const QStringList kTabelasLimpas{
    "TBESTLIGCONDICAO",       "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
    "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM",
};

const QString kConteudo = QStringLiteral("SELECT * FROM TBESTLIGCONDICAO ORDER BY rowid");

// Rows per table and company code.
using Contagem = std::map<std::pair<QString, QString>, qint64>;

Contagem Contar(const QString& arquivo, const QStringList& tabelas = kTabelasLimpas) {
    Contagem c;
    for (const QString& t : tabelas) {
        const auto linhas = teste::Linhas(
            arquivo, QStringLiteral("SELECT EMPRESA, COUNT(*) FROM %1 GROUP BY EMPRESA").arg(t));
        for (const QVariantList& l : linhas)
            c[{t, l.at(0).toString()}] = l.at(1).toLongLong();
    }
    return c;
}

// The boxes of the clean-ups, with the general REPLICAR on so that the plan copies (and so
// cleans) the rule tables.
EntradasPlano ComLimpezas(bool condicaoPagamento, bool regraComercial, const QString& empresa) {
    EntradasPlano e;
    e.chkbxParametrosCadastrosGeraisReplicar = true;
    e.chkbxConfigForcaCondicaoPagamento = condicaoPagamento;
    e.chkbxConfigForcaRegraComercial = regraComercial;
    e.EmpresaContingencia = empresa;
    return e;
}

// Builds the plan and keeps only the rule tables' entries switched on: the rest of the
// catalogue proves nothing here.
Plano MontarSoTabelasLimpas(const EntradasPlano& e) {
    const Plano plano = MontarListaTabelas(e);
    for (TItemTabela& item : ListaTabelas())
        if (!kTabelasLimpas.contains(QString(item.NomeTabela).remove(QStringLiteral("DBA."))))
            item.ApenasInserir = item.ApenasAtualizar = false;
    return plano;
}

// That plan run, with its clean-ups.
ResultadoReplicacao Replicar(const EntradasPlano& e) {
    const Plano plano = MontarSoTabelasLimpas(e);
    teste::Gravadores g;
    ResultadoReplicacao resultado;
    ExecutarReplicacao(g.elementos, QString(), resultado, plano.limpezas);
    return resultado;
}

} // namespace

class TstMontarListaTabelas : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::ParDemo> m_par;

    QString contingencia() const { return m_par->contingencia(); }

private slots:
    // Every case starts from a fresh pair: the clean-ups delete rows. The origin's rule tables
    // are empty, so the copy puts nothing back and the destination shows the clean-ups alone.
    // The connections open themselves at their first statement.
    void init() {
        teste::ReiniciarEstado();
        m_par = std::make_unique<teste::ParDemo>();
        for (const QString& t : kTabelasLimpas)
            teste::Executar(m_par->origem(), QStringLiteral("DELETE FROM ") + t);
        CriarConexao(SlotConexao::Origem, teste::ParDemo::nomeOrigem(), QString());
        CriarConexao(SlotConexao::Destino, teste::ParDemo::nomeContingencia(), QString());
    }
    void cleanup() {
        teste::ReiniciarEstado();
        m_par.reset();
    }

    // The demo holds rows of the contingency company and of another one in every table the
    // clean-ups empty; without them the tests below would prove nothing.
    void demoTemAsDuasEmpresas() {
        const Contagem c = Contar(contingencia());
        for (const QString& t : kTabelasLimpas) {
            QVERIFY2(c.count({t, "001"}) && c.at({t, "001"}) > 0, qPrintable(t));
            QVERIFY2(c.count({t, "002"}) && c.at({t, "002"}) > 0, qPrintable(t));
        }
    }

    void limpezas_data() {
        QTest::addColumn<bool>("condicaoPagamento");
        QTest::addColumn<bool>("regraComercial");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("esvaziadas");

        const QStringList regras = kTabelasLimpas.mid(1);
        QTest::newRow("neither box") << false << false << "001" << QStringList{};
        QTest::newRow("payment condition")
            << true << false << "001" << QStringList{"TBESTLIGCONDICAO"};
        QTest::newRow("commercial rules") << false << true << "001" << regras;
        QTest::newRow("both") << true << true << "001" << kTabelasLimpas;
        QTest::newRow("both, the other company") << true << true << "002" << kTabelasLimpas;
        QTest::newRow("code with a quote") << true << true << "0'1" << QStringList{};
        QTest::newRow("code that tries to widen the condition")
            << true << true << "001' OR '1'='1" << QStringList{};
        QTest::newRow("empty code") << true << true << "" << QStringList{};
    }

    // Building the plan writes nothing; the run then removes exactly the rows of the given
    // company, from exactly the tables its boxes name.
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

        const EntradasPlano e = ComLimpezas(condicaoPagamento, regraComercial, empresa);
        const Contagem antes = Contar(contingencia());
        const Plano aplicado = MontarListaTabelas(e);
        QCOMPARE(Contar(contingencia()), antes);
        QCOMPARE(ListaTabelas().size(), size_t(kTamanhoCatalogo));
        QCOMPARE(ListaTabelas(), PrepararPlano(e).tabelas);
        QCOMPARE(TextosLimpezas(aplicado.limpezas), TextosLimpezas(PrepararPlano(e).limpezas));

        const ResultadoReplicacao r = Replicar(e);
        QCOMPARE(Contar(contingencia()), esperada);
        QCOMPARE(r.falhas, qint64(0));
        for (const Limpeza& l : r.limpezas)
            QVERIFY2(l.executada && l.erro.isEmpty(), qPrintable(l.sql));
    }

    // With the general REPLICAR off nothing copies the rule tables back: their clean-ups are
    // skipped, whatever the boxes say, and the run deletes nothing.
    void semInsercaoNaoLimpa() {
        EntradasPlano e = ComLimpezas(true, true, "001");
        e.chkbxParametrosCadastrosGeraisReplicar = false;
        const Contagem antes = Contar(contingencia());
        const Plano plano = MontarListaTabelas(e);
        QCOMPARE(plano.limpezas.size(), size_t(kTabelasLimpas.size()));
        teste::Gravadores g;
        ResultadoReplicacao r;
        ExecutarReplicacao(g.elementos, QString(), r, plano.limpezas);
        QCOMPARE(Contar(contingencia()), antes);
        for (const Limpeza& l : r.limpezas)
            QVERIFY2(!l.executar && !l.executada && !l.motivo.isEmpty(), qPrintable(l.sql));
    }

    // A table's clean-up and its copy take effect together: a run stopped in the middle of
    // the copy leaves the table as it was, even though its rows were deleted first.
    void paradaDesfazLimpeza() {
        teste::Executar(m_par->origem(),
                        QStringLiteral("ATTACH '%1' AS C; INSERT INTO TBESTLIGCONDICAO SELECT * "
                                       "FROM C.TBESTLIGCONDICAO; DETACH C;")
                            .arg(contingencia()));
        const auto antes = teste::Linhas(contingencia(), kConteudo);
        QVERIFY(antes.size() > 2);
        // rows of the contingency company too, or the clean-up would delete nothing
        QVERIFY(teste::Contar(contingencia(), "TBESTLIGCONDICAO", "EMPRESA = '001'") > 0);

        const Plano plano = MontarSoTabelasLimpas(ComLimpezas(true, false, "001"));
        teste::Gravadores g;
        g.progresso.aCadaLinha = [] { PedirParada(); };
        ResultadoReplicacao r;
        QVERIFY_THROWS_EXCEPTION(ReplicacaoInterrompida,
                                 ExecutarReplicacao(g.elementos, QString(), r, plano.limpezas));
        QCOMPARE(g.progresso.linhas.size(), size_t(1));
        QCOMPARE(teste::Linhas(contingencia(), kConteudo), antes);
        QVERIFY(!r.limpezas.front().executada);
        QVERIFY(!r.limpezas.front().erro.isEmpty());
    }

    // The payment-condition links go first, then the commercial rules in their order: the
    // destination itself records the order in which its rows were deleted.
    void ordem() {
        QString sql = QStringLiteral(
            "CREATE TABLE ORDEM_LIMPEZA (N INTEGER PRIMARY KEY AUTOINCREMENT, TABELA TEXT);");
        for (const QString& t : kTabelasLimpas)
            sql += QStringLiteral("CREATE TRIGGER TRG_ORDEM_%1 AFTER DELETE ON %1 BEGIN "
                                  "INSERT INTO ORDEM_LIMPEZA (TABELA) VALUES ('%1'); END;")
                       .arg(t);
        teste::Executar(contingencia(), sql);

        Replicar(ComLimpezas(true, true, "001"));

        QStringList ordem;
        for (const QVariantList& l :
             teste::Linhas(contingencia(), "SELECT TABELA FROM ORDEM_LIMPEZA GROUP BY TABELA "
                                           "ORDER BY MIN(N)"))
            ordem << l.at(0).toString();
        QCOMPARE(ordem, kTabelasLimpas);
        // No table is touched twice: each one's deletions are contiguous.
        const auto blocos = teste::Linhas(
            contingencia(), "SELECT COUNT(*) FROM ORDEM_LIMPEZA A JOIN ORDEM_LIMPEZA B "
                            "ON B.N = A.N + 1 WHERE A.TABELA <> B.TABELA");
        QCOMPARE(blocos.first().first().toLongLong(), qint64(kTabelasLimpas.size() - 1));
    }

    void falhaNaoInterrompe_data() {
        QTest::addColumn<QString>("recusada");
        for (const QString& t :
             {kTabelasLimpas.first(), kTabelasLimpas.at(3), kTabelasLimpas.last()})
            QTest::newRow(qPrintable(t)) << t;
    }

    // A clean-up the destination refuses is a failure of the run, named with the database's
    // message; the other clean-ups and the copies still run.
    void falhaNaoInterrompe() {
        QFETCH(QString, recusada);
        teste::Executar(contingencia(),
                        QStringLiteral("CREATE TRIGGER RECUSA BEFORE DELETE ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'limpeza recusada'); END")
                            .arg(recusada));
        Contagem esperada = Contar(contingencia());
        for (auto it = esperada.begin(); it != esperada.end();)
            it = it->first.first != recusada && it->first.second == QLatin1String("001")
                     ? esperada.erase(it)
                     : std::next(it);

        const ResultadoReplicacao r = Replicar(ComLimpezas(true, true, "001"));

        QCOMPARE(Contar(contingencia()), esperada);
        QCOMPARE(r.falhas, qint64(1));
        for (const Limpeza& l : r.limpezas) {
            const bool falhou = l.NomeTabela == QStringLiteral("DBA.") + recusada;
            QCOMPARE(l.executada, !falhou);
            QCOMPARE(l.erro, falhou ? QStringLiteral("limpeza recusada") : QString());
        }
    }

    // The plan is built without the destination: nothing of it is reached before the run.
    void destinoInalcancavel() {
        const Contagem antes = Contar(contingencia());
        CriarConexao(SlotConexao::Destino, QStringLiteral("NAO_EXISTE"), QString());
        const EntradasPlano e = ComLimpezas(true, true, "001");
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
        QCOMPARE(ListaTabelas().size(), size_t(kTamanhoCatalogo));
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
                 QString::fromLatin1(kListasCondicaoPagtoVersaoAntiga.CamposOriginais));
        QVERIFY(!antiga.CamposAtualizados.isEmpty());
        QCOMPARE(antiga.ChavePrimaria, QStringLiteral("EMPRESA,CODIGO"));

        e.chkbxConfigVersaoAntiga = false;
        MontarListaTabelas(e);
        QCOMPARE(ListaTabelas().size(), size_t(kTamanhoCatalogo));
        const TItemTabela atual = ListaTabelas().at(30);
        QCOMPARE(atual.NomeTabela, QStringLiteral("DBA.TBESTCONDICAOPAGTO"));
        QVERIFY(atual.ApenasInserir);
        QVERIFY(atual.CamposOriginais.isEmpty());
        QVERIFY(atual.CamposAtualizados.isEmpty());
        QVERIFY(atual.ChavePrimaria.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstMontarListaTabelas)
#include "tst_MontarListaTabelas.moc"
