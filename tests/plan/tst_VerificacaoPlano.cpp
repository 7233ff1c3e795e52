// The check made before a plan is applied: every table the plan copies must be in both
// databases, or the replication stops with a clear error before the clean-ups empty anything.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"
#include "ControlesPlano.h"
#include "core/Falhas.h"
#include "core/uConfiguracao.h"
#include "plan/MontarListaTabelas.h"
#include "replication/VerificacaoPlano.h"

#include <QTest>

#include <memory>

using namespace zuk;

namespace {

// Every table of the file with all its rows, as text: a database left exactly as it was.
QMap<QString, QList<QStringList>> Tudo(const QString& arquivo) {
    QMap<QString, QList<QStringList>> tudo;
    for (const QVariantList& t : teste::Linhas(
             arquivo, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const QString nome = t.first().toString();
        QList<QStringList> linhas;
        for (const QVariantList& l :
             teste::Linhas(arquivo, QStringLiteral("SELECT * FROM \"%1\"").arg(nome))) {
            QStringList texto;
            for (const QVariant& v : l)
                texto << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
            linhas << texto;
        }
        std::sort(linhas.begin(), linhas.end());
        tudo.insert(nome, linhas);
    }
    return tudo;
}

} // namespace

class TstVerificacaoPlano : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::ParDemo> m_par;

    // Everything on, both clean-ups of the contingency company included.
    static EntradasPlano entradasCompletas() {
        EntradasPlano e = teste::TodasLigadas();
        e.EmpresaContingencia = QStringLiteral("001");
        return e;
    }

private slots:
    void init() {
        teste::ReiniciarEstado();
        m_par = std::make_unique<teste::ParDemo>();
        CriarConexao(SlotConexao::Origem, teste::ParDemo::nomeOrigem(), QString());
        CriarConexao(SlotConexao::Destino, teste::ParDemo::nomeContingencia(), QString());
    }
    void cleanup() {
        teste::ReiniciarEstado();
        m_par.reset();
    }

    // The demo pair holds every table of the whole plan: the check lets it through, reading
    // only (the clean-ups wait for the run, each with its own table's copy).
    void planoCompletoPassa() {
        const EntradasPlano e = entradasCompletas();
        const auto antes = teste::Linhas(
            m_par->contingencia(), "SELECT COUNT(*) FROM TBESTLIGCONDICAO WHERE EMPRESA = '001'");
        QVERIFY(antes.first().first().toLongLong() > 0);
        VerificarTabelasDoPlano(PrepararPlano(e).tabelas);
        MontarListaTabelas(e);
        QCOMPARE(teste::Linhas(m_par->contingencia(),
                               "SELECT COUNT(*) FROM TBESTLIGCONDICAO WHERE EMPRESA = '001'"),
                 antes);
    }

    void tabelaAusente_data() {
        QTest::addColumn<bool>("naOrigem");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("first entry, origin") << true << "TBGERSENHA_GRUPO";
        QTest::newRow("middle entry, destination") << false << "TBESTMARCA";
        QTest::newRow("a cleaned table, destination") << false << "TBVENREGRACOMERCIALTAB";
    }

    // A table of the plan missing on either side: the error names it, the side and the
    // database, and neither database has changed, the rule tables the clean-ups would empty
    // included.
    void tabelaAusente() {
        QFETCH(bool, naOrigem);
        QFETCH(QString, tabela);
        teste::Executar(naOrigem ? m_par->origem() : m_par->contingencia(),
                        QStringLiteral("DROP TABLE ") + tabela);
        const auto origemAntes = Tudo(m_par->origem());
        const auto destinoAntes = Tudo(m_par->contingencia());

        const EntradasPlano e = entradasCompletas();
        QString mensagem;
        try {
            VerificarTabelasDoPlano(PrepararPlano(e).tabelas);
            MontarListaTabelas(e);
        } catch (const ErroEsquema& erro) {
            mensagem = erro.mensagem();
        }
        QCOMPARE(
            mensagem,
            QStringLiteral("A tabela DBA.%1 do plano não existe no banco %2 \"%3\"; nada foi "
                           "alterado")
                .arg(tabela, naOrigem ? "de origem" : "de destino",
                     naOrigem ? teste::ParDemo::nomeOrigem() : teste::ParDemo::nomeContingencia()));
        QCOMPARE(Tudo(m_par->contingencia()), destinoAntes);
        QCOMPARE(Tudo(m_par->origem()), origemAntes);
        QVERIFY(ListaTabelas().empty());
    }

    // Only entries with a switch on are checked: a table the plan leaves alone may be missing.
    void tabelaDesligadaNaoImporta() {
        teste::Executar(m_par->contingencia(), "DROP TABLE TBESTMARCA");
        TListaTabelas tabelas = PrepararPlano(entradasCompletas()).tabelas;
        for (TItemTabela& t : tabelas)
            if (t.NomeTabela == QLatin1String("DBA.TBESTMARCA"))
                t.ApenasInserir = t.ApenasAtualizar = false;
        VerificarTabelasDoPlano(tabelas);
        tabelas.back().NomeTabela = QStringLiteral("DBA.TBESTMARCA");
        tabelas.back().ApenasInserir = true;
        QVERIFY_THROWS_EXCEPTION(ErroEsquema, VerificarTabelasDoPlano(tabelas));
    }
};

QTEST_GUILESS_MAIN(TstVerificacaoPlano)
#include "tst_VerificacaoPlano.moc"
