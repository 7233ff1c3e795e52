/*
 * Checks the per-user row in TBZUKPARAMETROS. LerParametrosUsuario creates a missing row and
 * returns nothing, then reads the row on later calls. GravarParametros and GravarFiltro update the
 * switch columns and ComboBoxID apart and only on a row that already exists, so each test reads
 * once before saving. Save failures come back as prefixed messages through the sink, while a
 * failed read throws. Alternados builds recognisable switch patterns through the
 * kColunasParametros member-pointer table. The last slots cover CalcularLinhasVisiveis and
 * ChaveParametro, which map configuration flags and column names onto TParametros fields.
 */
#include "apoio/EstadoProcesso.h"
#include "ApoioErp.h"
#include "erp/Parametros.h"
#include "erp/PrepararBanco.h"

#include <QTest>

using namespace zuk;
using namespace zuk::teste;

// Registers the three structs as QTest column types so the data slots can carry them.
Q_DECLARE_METATYPE(zuk::TConfiguracao)
Q_DECLARE_METATYPE(zuk::TParametros)
Q_DECLARE_METATYPE(zuk::TVisibilidadeLinhas)

namespace {

// Every second switch on, starting at `primeira`.
TParametros Alternados(int primeira) {
    TParametros p;
    for (size_t i = 0; i < kColunasParametros.size(); ++i)
        p.*kColunasParametros[i].chave = (static_cast<int>(i) % 2) == primeira;
    return p;
}

// Joins every switch column into one digit string, then '|' and ComboBoxID, giving one comparable
// text per user; %1 is filled by QString::arg with a plain test user name.
const char* kLinhaDoUsuario = "SELECT CadastrosGerais_Replicar || CadastrosGerais_Atualizar || "
                              "CadastrosGerais_NCMReplicar || CadastrosGerais_NCMAtualizar || "
                              "CadastrosGerais_CentroDeCusto || CadastrosGerais_InfoContabil || "
                              "Clientes_Replicar || Clientes_Atualizar || Clientes_Regra || "
                              "Produtos_Replicar || Produtos_Atualizar || Produtos_Custo || "
                              "Produtos_Almox || Preco_Replicar || Preco_Atualizar || "
                              "Forprod_Replicar || Forprod_Atualizar || Entrada_Replicar || '|' || "
                              "ComboBoxID FROM TBZUKPARAMETROS WHERE Usuario = '%1'";

} // namespace

class TstParametros : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // A first login creates the row with everything off and "Geral", and answers nothing, so
    // the screen keeps its own states; the next login reads the row.
    void primeiroLoginCriaLinha() {
        ParErp par;
        PrepararBanco(par.origem());
        // The first read creates the row and answers std::nullopt, so the caller keeps its own
        // screen values.
        QVERIFY(!LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO")).has_value());
        QCOMPARE(par.coluna(Lado::Origem, QString::fromLatin1(kLinhaDoUsuario).arg("ZUKUSUARIO")),
                 QStringList{"000000000000000000|9"});
        // The second read finds the row; its equality with a default TParametros means a
        // default-built struct has every switch off and ComboBoxID 9, like the fresh row.
        QCOMPARE(LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO")),
                 std::optional(TParametros()));
        // Two reads made one row: the read that finds a row does not insert another.
        QCOMPARE(par.inteiro(Lado::Origem, "SELECT count(*) FROM TBZUKPARAMETROS"), 1);
        // The screen's starting values differ from the stored row: inbound invoices on, filter 9.
        QVERIFY(ParametrosIniciaisTela().Entrada_Replicar);
        QCOMPARE(ParametrosIniciaisTela().ComboBoxID, 9);
    }

    // Names travel as bound values: quotes and SQL are stored as typed.
    void nomesEstranhos_data() {
        QTest::addColumn<QString>("usuario");
        QTest::newRow("aspa") << "D'ÁVILA";
        QTest::newRow("sql") << "X'); DROP TABLE TBZUKPARAMETROS; --";
    }
    void nomesEstranhos() {
        QFETCH(QString, usuario);
        ParErp par;
        PrepararBanco(par.origem());
        QVERIFY(!LerParametrosUsuario(par.origem(), usuario).has_value());
        // The name is stored verbatim, and the table still answers the query, so the SQL in the
        // name was never executed.
        QCOMPARE(par.coluna(Lado::Origem, "SELECT Usuario FROM TBZUKPARAMETROS"),
                 QStringList{usuario});
        GravadorMensagens<> caixa;
        QVERIFY(GravarParametros(par.origem(), usuario, Alternados(0), caixa));
        QCOMPARE(LerParametrosUsuario(par.origem(), usuario), std::optional(Alternados(0)));
    }

    // The switches and the filter are stored apart: each save leaves the other's columns.
    void idaEVolta_data() {
        QTest::addColumn<TParametros>("parametros");
        QTest::addColumn<int>("posicao");
        QTest::newRow("pares") << Alternados(0) << 0;
        QTest::newRow("impares") << Alternados(1) << 8;
        QTest::newRow("so entradas") << ParametrosIniciaisTela() << 5;
    }
    void idaEVolta() {
        QFETCH(TParametros, parametros);
        QFETCH(int, posicao);
        ParErp par;
        PrepararBanco(par.origem());
        // Both rows are created first, because the saves update only existing rows; the second row
        // shows later saves touch only their own user.
        LerParametrosUsuario(par.origem(), QStringLiteral("ZUKGERENTE"));
        LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO"));

        GravadorMensagens<> caixa;
        QVERIFY(GravarParametros(par.origem(), QStringLiteral("ZUKGERENTE"), parametros, caixa));
        // Saving the switches confirms with exactly one message.
        QCOMPARE(caixa.textos, QStringList{kMensagemParametrosSalvos});
        TParametros esperado = parametros;
        esperado.ComboBoxID = 9; // the switches' save leaves the filter alone
        QCOMPARE(LerParametrosUsuario(par.origem(), QStringLiteral("ZUKGERENTE")),
                 std::optional(esperado));

        QVERIFY(GravarFiltro(par.origem(), QStringLiteral("ZUKGERENTE"), posicao, caixa));
        // GravarFiltro adds no message, so the list still holds only the confirmation from the
        // switches' save.
        QCOMPARE(caixa.textos, QStringList{kMensagemParametrosSalvos}); // no confirmation
        esperado.ComboBoxID = posicao;
        par.reiniciar();
        // The saved filter and switches must still be read back after par.reiniciar().
        QCOMPARE(LerParametrosUsuario(par.origem(), QStringLiteral("ZUKGERENTE")),
                 std::optional(esperado));
        // The other user's row is untouched.
        QCOMPARE(LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO")),
                 std::optional(TParametros()));
    }

    // A NULL switch reads as off and a NULL position as 0.
    void nulos() {
        ParErp par;
        PrepararBanco(par.origem());
        // Columns left out take their table defaults; ComboBoxID is given NULL explicitly, so its
        // default of 9 does not apply.
        par.executar(Lado::Origem, "INSERT INTO TBZUKPARAMETROS (Usuario, Clientes_Regra, "
                                   "Preco_Replicar, ComboBoxID) VALUES ('NULO', NULL, 1, NULL)");
        TParametros esperado;
        esperado.Preco_Replicar = true;
        // A NULL position reads as 0, not as the column default 9.
        esperado.ComboBoxID = 0;
        QCOMPARE(LerParametrosUsuario(par.origem(), QStringLiteral("NULO")),
                 std::optional(esperado));
    }

    // The updates touch only an existing row: a user without one gets none, and the switches'
    // save still confirms.
    void semLinhaNadaMuda() {
        ParErp par;
        PrepararBanco(par.origem());
        GravadorMensagens<> caixa;
        QVERIFY(GravarParametros(par.origem(), QStringLiteral("NINGUEM"), Alternados(1), caixa));
        QVERIFY(GravarFiltro(par.origem(), QStringLiteral("NINGUEM"), 3, caixa));
        // Both saves report success, but only the switches' save adds its confirmation, and no row
        // is created for NINGUEM.
        QCOMPARE(caixa.textos, QStringList{kMensagemParametrosSalvos});
        QCOMPARE(par.inteiro(Lado::Origem, "SELECT count(*) FROM TBZUKPARAMETROS"), 0);
    }

    // A refused save is told behind its prefix and never thrown; the row stays as it was.
    void gravacoesFalham_data() {
        QTest::addColumn<bool>("filtro");
        QTest::addColumn<QString>("prefixo");
        QTest::newRow("parametros") << false << kPrefixoErroParametros;
        QTest::newRow("filtro") << true << kPrefixoErroFiltro;
    }
    void gravacoesFalham() {
        QFETCH(bool, filtro);
        QFETCH(QString, prefixo);
        ParErp par;
        PrepararBanco(par.origem());
        LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO"));
        // The trigger aborts every UPDATE with a fixed text, which must come back verbatim after
        // the prefix.
        par.executar(Lado::Origem, "CREATE TRIGGER recusa BEFORE UPDATE ON TBZUKPARAMETROS BEGIN "
                                   "SELECT RAISE(ABORT, 'parametros travados'); END");
        GravadorMensagens<> caixa;
        const bool gravou = filtro
                                ? GravarFiltro(par.origem(), QStringLiteral("ZUKUSUARIO"), 2, caixa)
                                : GravarParametros(par.origem(), QStringLiteral("ZUKUSUARIO"),
                                                   Alternados(0), caixa);
        QVERIFY(!gravou);
        QCOMPARE(caixa.textos, QStringList{prefixo + QStringLiteral("parametros travados")});
        // The aborted update left the row with its defaults.
        QCOMPARE(LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO")),
                 std::optional(TParametros()));
    }

    void gravacoesSemTabela() {
        ParErp par;
        PrepararBanco(par.origem());
        par.executar(Lado::Origem, "DROP TABLE TBZUKPARAMETROS");
        GravadorMensagens<> caixa;
        QVERIFY(
            !GravarParametros(par.origem(), QStringLiteral("ZUKUSUARIO"), TParametros(), caixa));
        QVERIFY(!GravarFiltro(par.origem(), QStringLiteral("ZUKUSUARIO"), 1, caixa));
        // Each failed save adds exactly one message, in call order, and neither throws.
        QCOMPARE(caixa.textos.size(), 2);
        QVERIFY(caixa.textos.at(0).startsWith(kPrefixoErroParametros));
        QVERIFY(caixa.textos.at(1).startsWith(kPrefixoErroFiltro));
        // The table name is matched case-insensitively, so the check does not depend on how the
        // database's error text cases it.
        for (const QString& texto : caixa.textos)
            QVERIFY2(texto.contains(QStringLiteral("tbzukparametros"), Qt::CaseInsensitive),
                     qPrintable(texto));
        // The load is not guarded: its error goes on to the caller.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 LerParametrosUsuario(par.origem(), QStringLiteral("ZUKUSUARIO")));
    }

    void linhasOpcionais_data() {
        QTest::addColumn<TConfiguracao>("configuracao");
        QTest::addColumn<TVisibilidadeLinhas>("visiveis");
        TConfiguracao padrao;
        // Each flag switches on one slot, in order: cost centre, accounting info, cost, warehouse;
        // all flags off hide every optional line.
        QTest::newRow("padrao") << padrao << TVisibilidadeLinhas{false, false, false, false};
        TConfiguracao c = padrao;
        c.Config_CentroDeCusto = true;
        QTest::newRow("centro de custo") << c << TVisibilidadeLinhas{true, false, false, false};
        c = padrao;
        c.Config_InfoContabil = true;
        QTest::newRow("info contabil") << c << TVisibilidadeLinhas{false, true, false, false};
        c = padrao;
        c.Config_Custo = true;
        QTest::newRow("custo") << c << TVisibilidadeLinhas{false, false, true, false};
        c = padrao;
        c.Config_Almox = true;
        QTest::newRow("almox") << c << TVisibilidadeLinhas{false, false, false, true};
        // c still carries Config_Almox from the row above, so setting the other three turns all
        // four on.
        c.Config_CentroDeCusto = c.Config_InfoContabil = c.Config_Custo = true;
        QTest::newRow("todas") << c << TVisibilidadeLinhas{true, true, true, true};
    }
    void linhasOpcionais() {
        QFETCH(TConfiguracao, configuracao);
        QFETCH(TVisibilidadeLinhas, visiveis);
        QCOMPARE(CalcularLinhasVisiveis(configuracao), visiveis);
    }

    void chavePorColuna() {
        TParametros p;
        // The column lookup ignores case and returns the address of the matching field inside the
        // struct passed in.
        QCOMPARE(ChaveParametro(p, QStringLiteral("produtos_custo")), &p.Produtos_Custo);
        QCOMPARE(ChaveParametro(p, QStringLiteral("Entrada_Replicar")), &p.Entrada_Replicar);
        // ComboBoxID and configuration columns are not switches, so the lookup gives nullptr for
        // them.
        QCOMPARE(ChaveParametro(p, QStringLiteral("ComboBoxID")), nullptr);
        QCOMPARE(ChaveParametro(p, QStringLiteral("Config_Custo")), nullptr);
    }
};

// Builds a GUI-less main for this test class; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TstParametros)
#include "tst_Parametros.moc"
