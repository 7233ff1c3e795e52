// Whole plans under the combinations of switches that matter: which entries are inserted,
// which updated, the stock-location entry, and the clean-up statements.
#include "apoio/EstadoProcesso.h"
#include "plan/ControlesPlano.h"
#include "plan/LimpezasPlano.h"
#include "plan/PlanoReplicacao.h"

#include <QTest>

#include <algorithm>

using namespace zuk;
using namespace zuk::teste;

namespace {

// Includes both ends, so (85, 89) yields five positions, and de > ate yields an empty list.
QList<int> Intervalo(int de, int ate) {
    QList<int> r;
    for (int p = de; p <= ate; ++p)
        r << p;
    return r;
}

// The positions whose condition is "general": all but the users, access rights, cost
// centre, NCM, accounting and ICMS-rule entries and the customer, product, supplier, price
// and inbound-invoice groups at the end.
QList<int> Geral() {
    // 10 single positions plus the 13 from 85 to 97 make 23, which leaves 74 of the 97 under
    // "general".
    const QList<int> outras = QList<int>{3, 4, 5, 6, 21, 24, 25, 26, 56, 57} + Intervalo(85, 97);
    QList<int> r;
    for (int p = 1; p <= 97; ++p)
        if (!outras.contains(p))
            r << p;
    return r;
}

// Rows build lists such as geral + {3}, where 3 comes after larger positions. Sorting makes them
// comparable with Marcadas, whose output is ascending.
QList<int> Ordenadas(QList<int> l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Reads the given flag through a pointer to member and returns the 1-based positions where it is
// set, in ascending order.
QList<int> Marcadas(const Plano& plano, bool TItemTabela::*flag) {
    QList<int> r;
    for (size_t i = 0; i < plano.tabelas.size(); ++i)
        if (plano.tabelas[i].*flag)
            r << int(i + 1);
    return r;
}

const QString kG = QStringLiteral("chkbxParametrosCadastrosGeraisReplicar");
const QString kGA = QStringLiteral("chkbxParametrosCadastrosGeraisAtualizar");

} // namespace

class TstCombinacoesPlano : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // The switches go through Ligadas, so a name that is not a control aborts the test through
    // qFatal.
    void flags_data() {
        QTest::addColumn<QStringList>("ligadas");
        QTest::addColumn<QList<int>>("inserir");
        QTest::addColumn<QList<int>>("atualizar");

        const QList<int> nada;
        const QList<int> geral = Geral();
        QTest::newRow("all off") << QStringList{} << nada << nada;
        QTest::newRow("general REPLICAR only") << QStringList{kG} << geral << nada;
        QTest::newRow("general ATUALIZAR only") << QStringList{kGA} << nada << geral;
        // Position 3 joins both lists, because its rule needs the users box together with kG for
        // insert and kGA for update.
        QTest::newRow("general and the users box")
            << QStringList{kG, kGA, "chkbxConfigUsuarios"} << geral + QList<int>{3}
            << geral + QList<int>{3};
        QTest::newRow("general REPLICAR and the access box")
            << QStringList{kG, "chkbxConfigAcessos"} << geral + QList<int>{4} << nada;
        QTest::newRow("general ATUALIZAR, INFO CONTÁBIL and the ICMS box")
            << QStringList{kGA, "chkbxParametrosInfoContabil", "chkbxConfigRegraICMS"} << nada
            << geral + QList<int>{24, 25, 26, 56, 57};
        // The users, access, accounting and ICMS boxes add nothing without the general switches.
        QTest::newRow("INFO CONTÁBIL and the ICMS box without general")
            << QStringList{"chkbxParametrosInfoContabil", "chkbxConfigRegraICMS",
                           "chkbxConfigUsuarios", "chkbxConfigAcessos"}
            << nada << nada;
        QTest::newRow("cost centre: both boxes, general off")
            << QStringList{"chkbxConfigCentroCusto", "chkbxParametrosCentroCusto"}
            << QList<int>{5, 6} << QList<int>{5, 6};
        // The cost-centre entries 5 and 6 need both boxes, so one box alone leaves just geral.
        QTest::newRow("cost centre: configuration box only, general on")
            << QStringList{kG, kGA, "chkbxConfigCentroCusto"} << geral << geral;
        QTest::newRow("cost centre: user switch only, general on")
            << QStringList{kG, kGA, "chkbxParametrosCentroCusto"} << geral << geral;
        QTest::newRow("NCM REPLICAR alone")
            << QStringList{"chkbxParametrosCadastrosGeraisNBMNCMReplicar"} << QList<int>{21}
            << nada;
        QTest::newRow("NCM ATUALIZAR alone")
            << QStringList{"chkbxParametrosCadastrosGeraisNBMNCMAtualizar"} << nada
            << QList<int>{21};
        QTest::newRow("clean-up boxes without general")
            << QStringList{"chkbxConfigForcaCondicaoPagamento", "chkbxConfigForcaRegraComercial"}
            << nada << nada;
        QTest::newRow("customers without REGRA")
            << QStringList{"chkbxParametrosClientesReplicar", "chkbxParametrosClientesAtualizar"}
            << Intervalo(85, 89) << Intervalo(85, 89);
        QTest::newRow("customers REPLICAR with REGRA")
            << QStringList{"chkbxParametrosClientesReplicar", "chkbxParametrosClientesRegra"}
            << Intervalo(85, 90) << nada;
        // Position 92 is inserted but not updated, since its update rule also needs the two Almox
        // boxes.
        QTest::newRow("products REPLICAR and ATUALIZAR")
            << QStringList{"chkbxParametrosProdutosReplicar", "chkbxParametrosProdutosAtualizar"}
            << QList<int>{91, 92} << QList<int>{91};
        QTest::newRow("product suppliers REPLICAR only")
            << QStringList{"chkbxParametrosForProdReplicar"} << QList<int>{93} << nada;
        QTest::newRow("product suppliers ATUALIZAR only")
            << QStringList{"chkbxParametrosForProdAtualizar"} << nada << QList<int>{93};
        QTest::newRow("prices") << QStringList{"chkbxParametrosPrecoReplicar",
                                               "chkbxParametrosPrecoAtualizar"}
                                << QList<int>{94, 95} << QList<int>{94, 95};
        QTest::newRow("ENTRADAS") << QStringList{"chkbxParametrosEntrada"} << QList<int>{96, 97}
                                  << nada;
    }

    // Exactly the listed positions carry each flag; the entry that stands twice carries the
    // same flags at both places.
    void flags() {
        QFETCH(QStringList, ligadas);
        QFETCH(QList<int>, inserir);
        QFETCH(QList<int>, atualizar);

        const Plano plano = PrepararPlano(Ligadas(ligadas));
        QCOMPARE(plano.tabelas.size(), size_t(97));
        QCOMPARE(Marcadas(plano, &TItemTabela::ApenasInserir), Ordenadas(inserir));
        QCOMPARE(Marcadas(plano, &TItemTabela::ApenasAtualizar), Ordenadas(atualizar));
        // Indices 62 and 75 are positions 63 and 76, the repeated table.
        QCOMPARE(plano.tabelas[62].ApenasInserir, plano.tabelas[75].ApenasInserir);
        QCOMPARE(plano.tabelas[62].ApenasAtualizar, plano.tabelas[75].ApenasAtualizar);
    }

    // The general switch alone gives exactly 74 insert-only entries.
    void geralReplicarSetentaEQuatro() {
        const Plano plano = PrepararPlano(Ligadas({kG}));
        // 74 = 97 - 23, matching Geral().
        QCOMPARE(Marcadas(plano, &TItemTabela::ApenasInserir).size(), 74);
        QVERIFY(Marcadas(plano, &TItemTabela::ApenasAtualizar).isEmpty());
    }

    // Inbound invoices are never updated, whatever else is on.
    void entradasNuncaAtualizadas() {
        // Even with every control on, 96 and 97 are inserted but never updated.
        const Plano plano = PrepararPlano(TodasLigadas());
        for (int pos : {96, 97}) {
            QVERIFY(plano.tabelas[pos - 1].ApenasInserir);
            QVERIFY(!plano.tabelas[pos - 1].ApenasAtualizar);
        }
    }

    // The stock-location entry: its lists follow ALMOX alone; its update flag needs ALMOX,
    // the configuration's "Almox" and ATUALIZAR together.
    void estoque_data() {
        QTest::addColumn<bool>("almox");
        QTest::addColumn<bool>("configAlmox");
        QTest::addColumn<bool>("atualizar");
        QTest::addColumn<bool>("esperaAtualizar");
        // Bits 0, 1 and 2 of i give almox, configAlmox and atualizar, so the 8 rows cover every
        // combination, and only i = 7 expects an update.
        for (int i = 0; i < 8; ++i) {
            const bool almox = i & 1, config = i & 2, atualizar = i & 4;
            QTest::addRow("ALMOX %s, Almox box %s, ATUALIZAR %s", almox ? "on" : "off",
                          config ? "on" : "off", atualizar ? "on" : "off")
                << almox << config << atualizar << (almox && config && atualizar);
        }
    }

    void estoque() {
        QFETCH(bool, almox);
        QFETCH(bool, configAlmox);
        QFETCH(bool, atualizar);
        QFETCH(bool, esperaAtualizar);

        EntradasPlano e;
        // The products switch is on in every row, so entry 92 is always inserted.
        e.chkbxParametrosProdutosReplicar = true;
        e.chkbxParametrosProdutosAlmox = almox;
        e.chkbxConfigAlmox = configAlmox;
        e.chkbxParametrosProdutosAtualizar = atualizar;
        const Plano plano = PrepararPlano(e);
        // Index 91 is position 92.
        const TItemTabela& item = plano.tabelas[91];
        QCOMPARE(item.NomeTabela, QStringLiteral("DBA.TBESTPRODUTO_ALMOX"));
        QVERIFY(item.ApenasInserir);
        QCOMPARE(item.ApenasAtualizar, esperaAtualizar);
        // The quantity columns follow ALMOX alone, whatever the other two switches say.
        for (const char* quantidade : {"ESTOQUE_BALANCO", "ESTOQUE_ORIGEM"}) {
            QCOMPARE(item.CamposOriginais.contains(QLatin1String(quantidade)), almox);
            QCOMPARE(item.CamposAtualizados.contains(QLatin1String(quantidade)), almox);
        }
        // The products entry itself is updated by ATUALIZAR alone.
        QCOMPARE(plano.tabelas[90].ApenasAtualizar, atualizar);
    }

    // The clean-ups: by their two boxes alone, in their order, each ending in the quoted code
    // with any quote in it doubled.
    void limpezas_data() {
        QTest::addColumn<QStringList>("ligadas");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QStringList>("esperadas");

        const QString condPag = QStringLiteral("chkbxConfigForcaCondicaoPagamento");
        const QString regra = QStringLiteral("chkbxConfigForcaRegraComercial");
        // Five statements for the commercial-rule child tables, in the order ALM, CPG, NAT, TAB,
        // COM. The two blanks after FROM are part of the expected text.
        auto comerciais = [](const QString& fim) {
            QStringList r;
            for (const char* t : {"ALM", "CPG", "NAT", "TAB", "COM"})
                r << QStringLiteral("DELETE FROM  DBA.TBVENREGRACOMERCIAL%1 WHERE EMPRESA = %2")
                         .arg(QLatin1String(t), fim);
            return r;
        };
        const QString ligCondicao =
            QStringLiteral("DELETE FROM  DBA.TBESTLIGCONDICAO WHERE EMPRESA = ");

        QTest::newRow("neither box") << QStringList{} << "001" << QStringList{};
        QStringList todosGrupos;
        // Every control whose name starts with chkbxParametros: even all of them on produce no
        // clean-up without the two boxes.
        for (const Controle& c : kControles)
            if (QLatin1String(c.nome).startsWith(QLatin1String("chkbxParametros")))
                todosGrupos << QLatin1String(c.nome);
        QTest::newRow("every group switch, neither box") << todosGrupos << "001" << QStringList{};
        QTest::newRow("payment condition only")
            << QStringList{condPag} << "001" << QStringList{ligCondicao + "'001'"};
        QTest::newRow("commercial rules only")
            << QStringList{regra} << "001" << comerciais("'001'");
        // The payment-condition statement comes first regardless of the order of the names.
        QTest::newRow("both") << QStringList{regra, condPag} << "001"
                              << QStringList{ligCondicao + "'001'"} + comerciais("'001'");
        // "0'1" becomes '0''1'.
        QTest::newRow("code with a quote")
            << QStringList{condPag, regra} << "0'1"
            << QStringList{ligCondicao + "'0''1'"} + comerciais("'0''1'");
        // Each of the four quotes in ' OR ''=' is doubled to make eight, and the whole is wrapped
        // in quotes, giving ''' OR ''''='''.
        QTest::newRow("code that tries to end the literal")
            << QStringList{condPag} << "' OR ''='" << QStringList{ligCondicao + "''' OR ''''='''"};
        // An empty code yields the literal ''.
        QTest::newRow("empty code")
            << QStringList{condPag} << "" << QStringList{ligCondicao + "''"};
        // Blanks and accented letters pass through unchanged.
        QTest::newRow("code with blanks and accents")
            << QStringList{condPag} << " Ação 2 " << QStringList{ligCondicao + "' Ação 2 '"};
    }

    void limpezas() {
        QFETCH(QStringList, ligadas);
        QFETCH(QString, empresa);
        QFETCH(QStringList, esperadas);

        EntradasPlano e = Ligadas(ligadas);
        e.EmpresaContingencia = empresa;
        const Plano plano = PrepararPlano(e);
        // The statement texts must match in number, order and spelling.
        QCOMPARE(TextosLimpezas(plano.limpezas), esperadas);
        // Each names the table it empties, and runs exactly when the plan inserts into it.
        for (const Limpeza& l : plano.limpezas) {
            // The sql must contain the table name immediately followed by " WHERE", which ties
            // each statement to a catalogue entry.
            QVERIFY(l.sql.contains(l.NomeTabela + QStringLiteral(" WHERE")));
            const auto item =
                std::find_if(plano.tabelas.begin(), plano.tabelas.end(),
                             [&](const TItemTabela& t) { return t.NomeTabela == l.NomeTabela; });
            QVERIFY(item != plano.tabelas.end());
            // A statement runs exactly when its table is inserted, and motivo is empty exactly
            // when it runs.
            QCOMPARE(l.executar, item->ApenasInserir);
            QCOMPARE(l.motivo.isEmpty(), l.executar);
        }
    }

    // "Força Cond. Pag." with the general REPLICAR off: nothing would copy the links back, so
    // the plan keeps the statement but skips it, saying why.
    void condicaoPagamentoForcadaSemGeral() {
        // The box is on and general REPLICAR is off, so position 34 (index 33),
        // DBA.TBESTLIGCONDICAO, is not inserted, and its one statement is kept with executar false
        // and a reason that names the table.
        EntradasPlano e = Ligadas({"chkbxConfigForcaCondicaoPagamento"});
        e.EmpresaContingencia = QStringLiteral("001");
        const Plano plano = PrepararPlano(e);
        QCOMPARE(plano.limpezas.size(), size_t(1));
        QCOMPARE(plano.tabelas[33].NomeTabela, QStringLiteral("DBA.TBESTLIGCONDICAO"));
        QVERIFY(!plano.tabelas[33].ApenasInserir);
        QVERIFY(!plano.limpezas.front().executar);
        QVERIFY(plano.limpezas.front().motivo.contains(QStringLiteral("DBA.TBESTLIGCONDICAO")));
    }
};

QTEST_GUILESS_MAIN(TstCombinacoesPlano)
#include "tst_CombinacoesPlano.moc"
