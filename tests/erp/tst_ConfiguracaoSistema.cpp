/*
 * Tests how the system configuration is stored on the origin connection of a fresh demo pair.
 * PrepararBanco leaves one TBZUKCONFIG row holding the defaults, and LerConfiguracaoSistema turns
 * that row into a TConfiguracao, or into nothing when the table is empty. SalvarConfiguracao
 * checks the official and contingency company codes against the origin's TBGEREMPRESA before
 * writing. It reports a desfecho, a field to focus and the texts recorded by a GravadorMensagens.
 * A restart is simulated by par.reiniciar() followed by PrepararBanco again, which must keep the
 * single saved row. Lookup by column name (CaixaConfiguracao) and the copy of company codes into
 * G() are checked too.
 */
#include "apoio/EstadoProcesso.h"
#include "ApoioErp.h"
#include "core/uGlobals.h"
#include "erp/ConfiguracaoSistema.h"
#include "erp/PrepararBanco.h"

#include <QTest>

using namespace zuk;
using namespace zuk::teste;

// Registering the metatypes lets both types serve as data-driven columns read with QFETCH.
Q_DECLARE_METATYPE(zuk::TConfiguracao)
Q_DECLARE_METATYPE(zuk::DesfechoConfiguracao)

namespace {

// Builds a configuration in which exactly the named boxes are on, with the two company codes given
// (by default "001").
TConfiguracao Ligada(std::initializer_list<const char*> colunas, const char* oficial = "001",
                     const char* contingencia = "001") {
    TConfiguracao c;
    // Every box listed in kColunasConfiguracao is cleared first through its member pointer. This
    // is needed because defaults such as Config_DesabilitaTrigger start on.
    for (const ColunaConfiguracao& coluna : kColunasConfiguracao)
        c.*coluna.caixa = false;
    for (const char* nome : colunas)
        *CaixaConfiguracao(c, QString::fromLatin1(nome)) = true;
    c.Config_EmpOficial = QString::fromLatin1(oficial);
    c.Config_EmpContingencia = QString::fromLatin1(contingencia);
    return c;
}

} // namespace

class TstConfiguracaoSistema : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // On a fresh pair the default row reads back equal to a default-constructed TConfiguracao,
    // with company "001" and the trigger box on.
    void linhaPadrao() {
        ParErp par;
        PrepararBanco(par.origem());
        const std::optional<TConfiguracao> lida = LerConfiguracaoSistema(par.origem());
        QVERIFY(lida.has_value());
        QCOMPARE(*lida, TConfiguracao());
        QCOMPARE(lida->Config_EmpOficial, QStringLiteral("001"));
        QVERIFY(lida->Config_DesabilitaTrigger);
    }

    // An empty table leaves the caller's values as they are.
    void tabelaVazia() {
        ParErp par;
        PrepararBanco(par.origem());
        par.executar(Lado::Origem, "DELETE FROM TBZUKCONFIG");
        // With no row the reader returns an empty optional rather than defaults.
        QVERIFY(!LerConfiguracaoSistema(par.origem()).has_value());
    }

    // What is saved is what the next start loads, and the table stays one row, also when the
    // official company is no longer '001'; the save after that restart succeeds too.
    void idaEVolta_data() {
        QTest::addColumn<TConfiguracao>("configuracao");
        QTest::newRow("tudo ligado")
            << Ligada({"Config_CentroDeCusto", "Config_Custo", "Config_Almox",
                       "Config_ForcaCondicaoPagamento", "Config_RegraICMS",
                       "Config_ForcaRegraComercial", "Config_Acessos", "Config_Usuarios",
                       "Config_DesabilitaTrigger", "Config_VersaoAntiga", "Config_InfoContabil"});
        QTest::newRow("tudo desligado") << Ligada({});
        QTest::newRow("so info contabil") << Ligada({"Config_InfoContabil"});
        QTest::newRow("outra empresa oficial") << Ligada({"Config_Custo"}, "002", "001");
        QTest::newRow("outra contingencia") << Ligada({"Config_Almox"}, "001", "002");
        QTest::newRow("as duas trocadas") << Ligada({}, "002", "002");
    }
    // A save must report Salva with exactly one message, and read back equal to what was saved.
    void idaEVolta() {
        QFETCH(TConfiguracao, configuracao);
        ParErp par;
        PrepararBanco(par.origem());

        GravadorMensagens<> caixa;
        const ResultadoConfiguracao resultado =
            SalvarConfiguracao(par.origem(), configuracao, caixa);
        QCOMPARE(resultado.desfecho, DesfechoConfiguracao::Salva);
        QCOMPARE(caixa.textos, QStringList{kMensagemConfiguracaoSalva});
        QCOMPARE(LerConfiguracaoSistema(par.origem()), std::optional(configuracao));

        // Two restarts in a row: PrepararBanco must neither add a second row nor reset the saved
        // values, even when the official company is "002".
        for (int inicio = 0; inicio < 2; ++inicio) {
            par.reiniciar();
            PrepararBanco(par.origem());
            QCOMPARE(par.inteiro(Lado::Origem, "SELECT count(*) FROM TBZUKCONFIG"), 1);
            QCOMPARE(LerConfiguracaoSistema(par.origem()), std::optional(configuracao));
        }

        // VersaoAntiga is flipped so that the second save changes at least one box. Setting the
        // official company back to "001" also covers changing the code away from "002".
        TConfiguracao seguinte = configuracao;
        seguinte.Config_VersaoAntiga = !seguinte.Config_VersaoAntiga;
        seguinte.Config_EmpOficial = QStringLiteral("001");
        caixa.textos.clear();
        QCOMPARE(SalvarConfiguracao(par.origem(), seguinte, caixa).desfecho,
                 DesfechoConfiguracao::Salva);
        QCOMPARE(caixa.textos, QStringList{kMensagemConfiguracaoSalva});
        par.reiniciar();
        PrepararBanco(par.origem());
        QCOMPARE(par.inteiro(Lado::Origem, "SELECT count(*) FROM TBZUKCONFIG"), 1);
        QCOMPARE(LerConfiguracaoSistema(par.origem()), std::optional(seguinte));
    }

    // Both codes are checked against the origin's company register, the official one first;
    // only the first refusal is told, and nothing is stored.
    void empresas_data() {
        QTest::addColumn<QString>("oficial");
        QTest::addColumn<QString>("contingencia");
        QTest::addColumn<DesfechoConfiguracao>("desfecho");
        QTest::addColumn<QString>("campoFoco");
        QTest::addColumn<QString>("mensagem");
        // Both company fields share one message; only the focused field tells them apart.
        const QString invalida = kMensagemEmpresaInvalida;
        QTest::newRow("oficial desconhecida")
            << "999"
            << "001" << DesfechoConfiguracao::EmpresaOficialInvalida << "edtConfigEmpresaOrigem"
            << invalida;
        QTest::newRow("contingencia vazia")
            << "001" << QString() << DesfechoConfiguracao::EmpresaContingenciaInvalida
            << "edtConfigEmpresaContigencia" << invalida;
        // With both codes wrong, the official one is checked first, so only its refusal is shown.
        QTest::newRow("as duas erradas") << "x"
                                         << "y" << DesfechoConfiguracao::EmpresaOficialInvalida
                                         << "edtConfigEmpresaOrigem" << invalida;
        // Quotes must be compared as plain data. "' OR '1'='1" would match every row if pasted
        // into the SQL text, yet it must be refused.
        QTest::newRow("aspa no codigo") << "0'1"
                                        << "001" << DesfechoConfiguracao::EmpresaOficialInvalida
                                        << "edtConfigEmpresaOrigem" << invalida;
        QTest::newRow("aspa que fecha o literal")
            << "001"
            << "' OR '1'='1" << DesfechoConfiguracao::EmpresaContingenciaInvalida
            << "edtConfigEmpresaContigencia" << invalida;
        // A trailing blank is not trimmed, so "001 " is not "001".
        QTest::newRow("branco a mais") << "001 "
                                       << "001" << DesfechoConfiguracao::EmpresaOficialInvalida
                                       << "edtConfigEmpresaOrigem" << invalida;
        // Known to the origin only: the contingency database is not asked.
        QTest::newRow("so na origem")
            << "001"
            << "003" << DesfechoConfiguracao::Salva << QString() << kMensagemConfiguracaoSalva;
    }
    void empresas() {
        QFETCH(QString, oficial);
        QFETCH(QString, contingencia);
        QFETCH(DesfechoConfiguracao, desfecho);
        QFETCH(QString, campoFoco);
        QFETCH(QString, mensagem);
        ParErp par;
        PrepararBanco(par.origem());
        // Company 003 exists only in the origin, so the row "so na origem" passes only if the
        // check reads the origin.
        par.executar(Lado::Origem, "INSERT INTO TBGEREMPRESA (CODIGO, CGC, RAZAO_SOCIAL) VALUES "
                                   "('003', '33.333.333/0001-33', 'Terceira')");
        TConfiguracao configuracao;
        // The default row has Config_Usuarios off. Reading it back therefore shows whether this
        // save was stored: on only for Salva.
        configuracao.Config_Usuarios = true;
        configuracao.Config_EmpOficial = oficial;
        configuracao.Config_EmpContingencia = contingencia;

        GravadorMensagens<> caixa;
        const ResultadoConfiguracao resultado =
            SalvarConfiguracao(par.origem(), configuracao, caixa);
        QCOMPARE(resultado.desfecho, desfecho);
        // campoFoco names the widget to focus after a refusal and is empty after a successful
        // save.
        QCOMPARE(resultado.campoFoco, campoFoco);
        QCOMPARE(caixa.textos, QStringList{mensagem});
        QCOMPARE(LerConfiguracaoSistema(par.origem())->Config_Usuarios,
                 desfecho == DesfechoConfiguracao::Salva);
    }

    void empresaExiste_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("existe");
        QTest::newRow("001") << "001" << true;
        QTest::newRow("002") << "002" << true;
        QTest::newRow("vazio") << QString() << false;
        QTest::newRow("aspa") << "'" << false;
        QTest::newRow("injecao") << "x' OR 'a'='a" << false;
        QTest::newRow("acento") << "çã" << false;
    }
    void empresaExiste() {
        QFETCH(QString, codigo);
        QFETCH(bool, existe);
        ParErp par;
        // No PrepararBanco here: the demo company register already holds 001 and 002.
        QCOMPARE(EmpresaExiste(par.origem(), codigo), existe);
    }

    // A refused save tells the database's message behind the fixed prefix and leaves the
    // stored row as it was; the caller stays on its screen.
    void gravacaoFalha() {
        ParErp par;
        PrepararBanco(par.origem());
        // The trigger aborts every UPDATE of TBZUKCONFIG with a fixed text. Validation passes, so
        // the save fails only at the write.
        par.executar(Lado::Origem, "CREATE TRIGGER recusa BEFORE UPDATE ON TBZUKCONFIG BEGIN "
                                   "SELECT RAISE(ABORT, 'configuracao travada'); END");
        GravadorMensagens<> caixa;
        const ResultadoConfiguracao resultado =
            SalvarConfiguracao(par.origem(), Ligada({"Config_Acessos"}), caixa);
        QCOMPARE(resultado.desfecho, DesfechoConfiguracao::Falhou);
        QCOMPARE(caixa.textos,
                 QStringList{kPrefixoErroConfiguracao + QStringLiteral("configuracao travada")});
        // The failed save leaves the row at its defaults.
        QCOMPARE(LerConfiguracaoSistema(par.origem()), std::optional(TConfiguracao()));
    }

    // With the table gone, exactly one message appears: the fixed prefix followed by SQLite's
    // text, which names the table in some letter case.
    void gravacaoSemTabela() {
        ParErp par;
        PrepararBanco(par.origem());
        par.executar(Lado::Origem, "DROP TABLE TBZUKCONFIG");
        GravadorMensagens<> caixa;
        QCOMPARE(SalvarConfiguracao(par.origem(), TConfiguracao(), caixa).desfecho,
                 DesfechoConfiguracao::Falhou);
        QCOMPARE(caixa.textos.size(), 1);
        QVERIFY2(
            caixa.textos.first().startsWith(kPrefixoErroConfiguracao) &&
                caixa.textos.first().contains(QStringLiteral("tbzukconfig"), Qt::CaseInsensitive),
            qPrintable(caixa.textos.first()));
    }

    void carregarEmpresasCopiaComoEsta() {
        // GuardarEmpresas copies the codes into G() exactly as given, with no trimming or check; a
        // leading blank and a quote survive.
        GuardarEmpresas(QStringLiteral(" 02"), QStringLiteral("0'3"));
        QCOMPARE(G().EmpresaOficial, QStringLiteral(" 02"));
        QCOMPARE(G().EmpresaContingencia, QStringLiteral("0'3"));
    }

    // The name lookup ignores letter case. A non-box column such as Config_EmpOficial, or a name
    // from another table, gives nullptr.
    void caixaPorColuna() {
        TConfiguracao c;
        QCOMPARE(CaixaConfiguracao(c, QStringLiteral("config_infocontabil")),
                 &c.Config_InfoContabil);
        QCOMPARE(CaixaConfiguracao(c, QStringLiteral("Config_DesabilitaTrigger")),
                 &c.Config_DesabilitaTrigger);
        QCOMPARE(CaixaConfiguracao(c, QStringLiteral("Config_EmpOficial")), nullptr);
        QCOMPARE(CaixaConfiguracao(c, QStringLiteral("Produtos_Custo")), nullptr);
    }
};

QTEST_GUILESS_MAIN(TstConfiguracaoSistema)
#include "tst_ConfiguracaoSistema.moc"
