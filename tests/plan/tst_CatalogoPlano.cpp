// The plan against the ERP's own: the 97 tables in copy order, the switches that govern each
// entry's flags, and the fixed column lists letter for letter.
#include "apoio/EstadoProcesso.h"
#include "plan/ControlesPlano.h"
#include "plan/PlanoReplicacao.h"

#include <QHash>
#include <QTest>

#include <optional>

using namespace zuk;
using namespace zuk::teste;

namespace {

// The conditions: the controls that must all be on for each flag. No update list means the
// flag is never set.
struct Regra {
    // Every control listed must be on for ApenasInserir to be set. Each rule in Condicoes names at
    // least one.
    QStringList inserir;
    // std::nullopt means ApenasAtualizar is never set, as for inbound invoices. A list means every
    // control in it must be on.
    std::optional<QStringList> atualizar;
};

// The general "Replicar" switch. Rules that depend on it append it to their insert list with <<.
const QString kG = QStringLiteral("chkbxParametrosCadastrosGeraisReplicar");
// Its update counterpart, which such rules append to their update list instead.
const QString kGA = QStringLiteral("chkbxParametrosCadastrosGeraisAtualizar");

// Maps each condition name used by entrada_data to its rule, and is rebuilt on each call. For
// example, "products + stock" inserts on chkbxParametrosProdutosReplicar alone, but updates only
// when chkbxParametrosProdutosAlmox, chkbxConfigAlmox and chkbxParametrosProdutosAtualizar are all
// on.
QHash<QString, Regra> Condicoes() {
    // Turns a brace list of C strings into a QStringList, so l({"chkbxConfigUsuarios"}) << kG
    // yields the two names.
    auto l = [](std::initializer_list<const char*> nomes) {
        QStringList r;
        for (const char* n : nomes)
            r << QLatin1String(n);
        return r;
    };
    // The "general" rule writes its update list as QStringList{kGA}, so the brace initialiser
    // builds the optional from a list.
    return {
        {"general", {{kG}, QStringList{kGA}}},
        {"general + users", {l({"chkbxConfigUsuarios"}) << kG, l({"chkbxConfigUsuarios"}) << kGA}},
        {"general + access rights",
         {l({"chkbxConfigAcessos"}) << kG, l({"chkbxConfigAcessos"}) << kGA}},
        {"cost centre",
         {l({"chkbxConfigCentroCusto", "chkbxParametrosCentroCusto"}),
          l({"chkbxConfigCentroCusto", "chkbxParametrosCentroCusto"})}},
        {"NCM",
         {l({"chkbxParametrosCadastrosGeraisNBMNCMReplicar"}),
          l({"chkbxParametrosCadastrosGeraisNBMNCMAtualizar"})}},
        {"general + accounting",
         {l({"chkbxParametrosInfoContabil"}) << kG, l({"chkbxParametrosInfoContabil"}) << kGA}},
        {"general + ICMS rule",
         {l({"chkbxConfigRegraICMS"}) << kG, l({"chkbxConfigRegraICMS"}) << kGA}},
        {"customers",
         {l({"chkbxParametrosClientesReplicar"}), l({"chkbxParametrosClientesAtualizar"})}},
        {"customers + rule",
         {l({"chkbxParametrosClientesReplicar", "chkbxParametrosClientesRegra"}),
          l({"chkbxParametrosClientesAtualizar", "chkbxParametrosClientesRegra"})}},
        {"products",
         {l({"chkbxParametrosProdutosReplicar"}), l({"chkbxParametrosProdutosAtualizar"})}},
        {"products + stock",
         {l({"chkbxParametrosProdutosReplicar"}),
          l({"chkbxParametrosProdutosAlmox", "chkbxConfigAlmox",
             "chkbxParametrosProdutosAtualizar"})}},
        {"product suppliers",
         {l({"chkbxParametrosForProdReplicar"}), l({"chkbxParametrosForProdAtualizar"})}},
        {"prices", {l({"chkbxParametrosPrecoReplicar"}), l({"chkbxParametrosPrecoAtualizar"})}},
        {"inbound invoices", {l({"chkbxParametrosEntrada"}), std::nullopt}},
    };
}

// Positions are 1-based, as in the catalogue, so pos 1 reads index 0.
const TItemTabela& Posicao(const Plano& plano, int pos) {
    return plano.tabelas.at(static_cast<size_t>(pos - 1));
}

} // namespace

// Builds its plans once in initTestCase, then checks every catalogue entry against them.
class TstCatalogoPlano : public QObject {
    Q_OBJECT

    // The plans with every control on, with every control off, and with all on but one.
    Plano m_todas;
    Plano m_nenhuma;
    // Index i holds the plan with every control on except kControles[i]. entrada relies on this
    // order to pair each plan with the name of the control that was switched off.
    std::vector<Plano> m_todasMenosUma;

private slots:
    // The state is reset through teste::ReiniciarEstado both before and after each test function.
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // Runs once before the first test, so the 97 rows of entrada share these plans instead of
    // rebuilding them: kControles.size() + 2 plans in all.
    void initTestCase() {
        m_todas = PrepararPlano(TodasLigadas());
        m_nenhuma = PrepararPlano(EntradasPlano{});
        // Switching off one control at a time, with the rest on, reveals exactly which controls
        // each flag depends on.
        for (const Controle& c : kControles) {
            EntradasPlano e = TodasLigadas();
            e.*c.membro = false;
            m_todasMenosUma.push_back(PrepararPlano(e));
        }
    }

    // One row per catalogue position, giving the table name and a condition key into Condicoes.
    void entrada_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("condicao");
        // Rows are named by position and table, e.g. "1 DBA.TBGERSENHA_GRUPO", which keeps the two
        // rows for the repeated table distinct.
        auto linha = [](int pos, const char* nome, const char* condicao) {
            QTest::addRow("%d %s", pos, nome)
                << pos << QString::fromLatin1(nome) << QString::fromLatin1(condicao);
        };
        // clang-format off
    linha(1, "DBA.TBGERSENHA_GRUPO", "general");
    linha(2, "DBA.TBGERSENHA_NIVEL", "general");
    linha(3, "DBA.TBGERSENHA", "general + users");
    linha(4, "DBA.TBGERACESSO", "general + access rights");
    linha(5, "DBA.TBGERCCUSTO", "cost centre");
    linha(6, "DBA.TBGERCCUSTO_APL", "cost centre");
    linha(7, "DBA.TBGERESTADO", "general");
    linha(8, "DBA.TBGERCIDADEREGIAO", "general");
    linha(9, "DBA.TBGERCIDADE", "general");
    linha(10, "DBA.TBESTCOR", "general");
    linha(11, "DBA.TBGERINDICE", "general");
    linha(12, "DBA.TBESTIMPOSTO", "general");
    linha(13, "DBA.TBGERIMPOST_CALC_FUNCS", "general");
    linha(14, "DBA.TBGERIMPOST_TIP", "general");
    linha(15, "DBA.TBGERIMPOST_CALC", "general");
    linha(16, "DBA.TBGERIMPOST_CALC_SUB", "general");
    linha(17, "DBA.TBESFINFORMACAOCOMPLEMENTARNF", "general");
    linha(18, "DBA.TBESFOBSLANCTOFISCAL", "general");
    linha(19, "DBA.TBESFSPEDCODAJUINFVLRDOCFISCAIS", "general");
    linha(20, "DBA.TBESFSPEDCODIGOSOBRIGACOES_ICMS_ARECOLHER", "general");
    linha(21, "DBA.TBESTCORREL_NBM_NCM", "NCM");
    linha(22, "DBA.TBVENTABELAJUROS", "general");
    linha(23, "DBA.TBESFOBSICMSANTECIPADO", "general");
    linha(24, "DBA.TBCTBHISTORICO", "general + accounting");
    linha(25, "DBA.TBCTBCONTAS_LIG_TABELA", "general + accounting");
    linha(26, "DBA.TBCTBCONTAS", "general + accounting");
    linha(27, "DBA.TBESTTABELAPRECO_TIPO", "general");
    linha(28, "DBA.TBESTTABELAPRECO_CLASSE", "general");
    linha(29, "DBA.TBESTTABELAPRECO_CLASSE_MODULO", "general");
    linha(30, "DBA.TBESTTABELAPRECO", "general");
    linha(31, "DBA.TBESTCONDICAOPAGTO", "general");
    linha(32, "DBA.TBVENREGRA_CCUSTO", "general");
    linha(33, "DBA.TBVENSEPARADOR", "general");
    linha(34, "DBA.TBESTLIGCONDICAO", "general");
    linha(35, "DBA.TBESTTEXTONF", "general");
    linha(36, "DBA.TBRECTIPODOCUMENTO", "general");
    linha(37, "DBA.TBPAGTIPODOCUMENTO", "general");
    linha(38, "DBA.TBESFCODFISCAL", "general");
    linha(39, "DBA.TBESTALMOX", "general");
    linha(40, "DBA.TBHOTNACIONALIDADE", "general");
    linha(41, "DBA.TBRECNATUREZA", "general");
    linha(42, "DBA.TBRECATIVIDADE", "general");
    linha(43, "DBA.TBRECATIVIDADE_ATUACAO", "general");
    linha(44, "DBA.TBGERAREA_ATUACAO", "general");
    linha(45, "DBA.TBESTREPRESENTANTE", "general");
    linha(46, "DBA.TBBANBANCO", "general");
    linha(47, "DBA.TBGERAGENCIA", "general");
    linha(48, "DBA.TBESTCARGATRIBUTARIA", "general");
    linha(49, "DBA.TBESTEMBALAGEM", "general");
    linha(50, "DBA.TBESTGARANTIA", "general");
    linha(51, "DBA.TBESTGRUPO", "general");
    linha(52, "DBA.TBESTMARCA", "general");
    linha(53, "DBA.TBESTFAMILIA", "general");
    linha(54, "DBA.TBESTLINHA", "general");
    linha(55, "DBA.TBESTDIMENSAO", "general");
    linha(56, "DBA.TBESTREGRAICMSVENDA", "general + ICMS rule");
    linha(57, "DBA.TBESTREGRAICMSVENDAESTADO", "general + ICMS rule");
    linha(58, "DBA.TBESTSITUACAO", "general");
    linha(59, "DBA.TBESTLIGIMPOSTO", "general");
    linha(60, "DBA.TBESTMEDIDA", "general");
    linha(61, "DBA.TBESTPRAZOCOMPRA", "general");
    linha(62, "DBA.TBESTSUBGRUPO", "general");
    linha(63, "DBA.TBESTTIPOCOMISSIONADO", "general");
    linha(64, "DBA.TBASTMODELO", "general");
    linha(65, "DBA.TBASTVEICULO", "general");
    linha(66, "DBA.TBESTTRANSPORTADORA", "general");
    linha(67, "DBA.TBCXAHISTORICO", "general");
    linha(68, "DBA.TBVENREGISTRADORA", "general");
    linha(69, "DBA.TBVENADICIONALSAIDA", "general");
    linha(70, "DBA.TBESTADICIONAIS_ENTRADA", "general");
    linha(71, "DBA.TBESTNATUREZA", "general");
    linha(72, "DBA.TBESTLIG_NAT_SITUACAO", "general");
    linha(73, "DBA.TBESTLIGIMPOSTONATUREZA", "general");
    linha(74, "DBA.TBESTLIGIMPOSTONATUREZARECEITA", "general");
    linha(75, "DBA.TBRECLOCAL_COBRANCA", "general");
    // The same table as position 63, with the same condition.
    linha(76, "DBA.TBESTTIPOCOMISSIONADO", "general");
    linha(77, "DBA.TBESTCOMISSIONADO", "general");
    linha(78, "DBA.TBVENREGRACOMERCIAL", "general");
    linha(79, "DBA.TBVENREGRACOMERCIALEMP", "general");
    linha(80, "DBA.TBVENREGRACOMERCIALALM", "general");
    linha(81, "DBA.TBVENREGRACOMERCIALCPG", "general");
    linha(82, "DBA.TBVENREGRACOMERCIALNAT", "general");
    linha(83, "DBA.TBVENREGRACOMERCIALTAB", "general");
    linha(84, "DBA.TBVENREGRACOMERCIALCOM", "general");
    linha(85, "DBA.TBUNICLIFORDADOS", "customers");
    linha(86, "DBA.TBUNICLIFOR", "customers");
    linha(87, "DBA.TBUNIPFISICA", "customers");
    linha(88, "DBA.TBUNIPJURIDICA", "customers");
    linha(89, "DBA.TBUNICLIFORCREDITO", "customers");
    linha(90, "DBA.TBUNICLIFORREGRACOMERCIAL", "customers + rule");
    linha(91, "DBA.TBESTPRODUTO", "products");
    linha(92, "DBA.TBESTPRODUTO_ALMOX", "products + stock");
    linha(93, "DBA.TBESTFOR_PROD", "product suppliers");
    linha(94, "DBA.TBESTITENSTABELAPRECO", "prices");
    linha(95, "DBA.TBESTITENSTABELAPRECOVALORES", "prices");
    // Positions 96 and 97 are the only entries whose rule has no update list.
    linha(96, "DBA.TBESTENTRADA", "inbound invoices");
    linha(97, "DBA.TBESTITENSENTRADA", "inbound invoices");
        // clang-format on
    }

    // Each entry sits at its place, and each of its flags is set exactly when every control
    // its condition names is on: with all on it is set, and turning off any single control
    // clears it exactly when the condition names that control.
    void entrada() {
        QFETCH(int, pos);
        QFETCH(QString, nome);
        QFETCH(QString, condicao);
        const auto condicoes = Condicoes();
        // A condition string that is not a key of Condicoes fails the row here, before value()
        // would return an empty rule.
        QVERIFY2(condicoes.contains(condicao), qPrintable(condicao));
        const Regra regra = condicoes.value(condicao);

        // The size check comes before any Posicao call, so pos up to 97 stays in range.
        QCOMPARE(m_todas.tabelas.size(), size_t(97));
        QCOMPARE(Posicao(m_todas, pos).NomeTabela, nome);
        // The name is also checked in the all-off plan, which shows that positions do not move
        // with the switches.
        QCOMPARE(Posicao(m_nenhuma, pos).NomeTabela, nome);

        // With every control off, both flags are clear for every entry.
        QCOMPARE(Posicao(m_nenhuma, pos).ApenasInserir, false);
        QCOMPARE(Posicao(m_nenhuma, pos).ApenasAtualizar, false);
        QCOMPARE(Posicao(m_todas, pos).ApenasInserir, true);
        // With every control off... rather, with every control on, each rule's insert list is
        // satisfied, and the update flag depends only on whether the rule has an update list, so
        // it is false for 96 and 97.
        QCOMPARE(Posicao(m_todas, pos).ApenasAtualizar, regra.atualizar.has_value());

        // Example: at position 92 ("products + stock"), switching off chkbxConfigAlmox leaves
        // ApenasInserir set, because it is not in the insert list, but clears ApenasAtualizar,
        // because it is in the update list.
        for (size_t i = 0; i < kControles.size(); ++i) {
            const QString desligado = QLatin1String(kControles[i].nome);
            const TItemTabela& item = Posicao(m_todasMenosUma[i], pos);
            QCOMPARE(item.NomeTabela, nome);
            QVERIFY2(item.ApenasInserir == !regra.inserir.contains(desligado),
                     qPrintable(desligado + QStringLiteral(" off: ApenasInserir")));
            // With no update list the expectation is false, whichever control is off.
            const bool atualizar = regra.atualizar && !regra.atualizar->contains(desligado);
            QVERIFY2(item.ApenasAtualizar == atualizar,
                     qPrintable(desligado + QStringLiteral(" off: ApenasAtualizar")));
        }
    }

    // The fixed lists text for text, blanks included, under the switches that choose them;
    // the switches other than "Versão Antiga", CUSTO and ALMOX play no part.
    void listasFixas_data() {
        // Each row gives a position, whether every other control is on, which of the three
        // choosing switches are on, and the four expected texts.
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("demaisLigadas");
        QTest::addColumn<QStringList>("ligadas");
        QTest::addColumn<QString>("originais");
        QTest::addColumn<QString>("atualizados");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("ignorar");

        // clang-format off
        const QString senhaOriginais = QStringLiteral("NIVEL,NOME, NOMECOMPLETO,MODULO_EXCLUSIVO,EMPRESA_PADRAO,PERMITEMINIMIZAR,MODULO_EXCLUSIVO_PDV,PERMITEEXPORTARRELATORIO,GRUPO,SUPERVISOR_TEF_DEDICADO,FICAR_ONLINE_CI,EMAIL,EMAIL_VALIDACAO,EMAIL_VALIDADO,DATA_NASCIMENTO,TELEFONE,SENHA_PERGUNTA,SENHA_RESPOSTA,ACESSO_REPLICADOR,STATUS,CANCELAIMPRESSAOPERSONALIZADA,RECEBENOTIFANIVER,PERMITE_VISUALIZAR_ACESSOS,VERAGENDACOMPOUTRUSUARIOS,EDITACOMPROMISSOVENCIDO,CPF_CNPJ,SENHA,PERMITEMAXIMIZAR,USARCTRLCCTRLVMODULO,REDEFINIU_SENHA,VERINFORESUMOMOVMODULOS");
        const QString senhaAtualizados = QStringLiteral("NOMECOMPLETO,MODULO_EXCLUSIVO,EMPRESA_PADRAO,PERMITEMINIMIZAR,MODULO_EXCLUSIVO_PDV,PERMITEEXPORTARRELATORIO,GRUPO,SUPERVISOR_TEF_DEDICADO,FICAR_ONLINE_CI,EMAIL,EMAIL_VALIDACAO,EMAIL_VALIDADO,DATA_NASCIMENTO,TELEFONE,SENHA_PERGUNTA,SENHA_RESPOSTA,ACESSO_REPLICADOR,STATUS,CANCELAIMPRESSAOPERSONALIZADA,RECEBENOTIFANIVER,PERMITE_VISUALIZAR_ACESSOS,VERAGENDACOMPOUTRUSUARIOS,EDITACOMPROMISSOVENCIDO,CPF_CNPJ,SENHA,PERMITEMAXIMIZAR,USARCTRLCCTRLVMODULO,REDEFINIU_SENHA,VERINFORESUMOMOVMODULOS");
        // Runs of blanks after commas, as in "CLIENTE_FAT,  COEFICIENTE", are part of the expected
        // text and are compared exactly.
        const QString condicaoOriginais = QStringLiteral("EMPRESA,CODIGO,DESCRICAO,QTD_PARCELAS,VLR_MINIMO_FAT,CLIENTE_FAT,  COEFICIENTE,CONTA_CTB_D,CONTA_CTB_C,HISTORICO_CTB,CH_PREDATADO,USUARIO,CREDIARIO,PRE_FIXADO,  IOC,FINANCIADORA,EMITE_CONTRATO,VARIACAO_DIAS,TIPO_JUROS,STATUS,COEFICIENTE_MINIMO,  ID_TAB_JUROS,MODALIDADE_CARTAO,EXCLUSIVO_CLIENTE_FIDELIDADE,GERA_TAXA_COBRANCA,  PERMITE_ALTERAR_DTENTRADA,LOGO_CONDICAO,EMITE_COMPROVANTE_CONVENIO,EMITE_BOLETO,CARTAO,  FORCAR_DTVENC_DTEMISSAO,PRAZOMEDIO,IDCARTAOBANDEIRA,TIPOPAGAMENTO_NFCE,VARIACAO_RATEIO, TAXAOPERADORA,TIPOCARTAOOPERADORA");
        const QString condicaoAtualizados = QStringLiteral("DESCRICAO,QTD_PARCELAS,VLR_MINIMO_FAT,CLIENTE_FAT,  COEFICIENTE,CONTA_CTB_D,CONTA_CTB_C,HISTORICO_CTB,CH_PREDATADO,USUARIO,CREDIARIO,PRE_FIXADO,  IOC,FINANCIADORA,EMITE_CONTRATO,VARIACAO_DIAS,TIPO_JUROS,STATUS,COEFICIENTE_MINIMO,  ID_TAB_JUROS,MODALIDADE_CARTAO,EXCLUSIVO_CLIENTE_FIDELIDADE,GERA_TAXA_COBRANCA,  PERMITE_ALTERAR_DTENTRADA,LOGO_CONDICAO,EMITE_COMPROVANTE_CONVENIO,EMITE_BOLETO,CARTAO,  FORCAR_DTVENC_DTEMISSAO,PRAZOMEDIO,IDCARTAOBANDEIRA,TIPOPAGAMENTO_NFCE,VARIACAO_RATEIO, TAXAOPERADORA,TIPOCARTAOOPERADORA");
        const QString marcaOriginais = QStringLiteral("CODIGO,DESCRICAO,ORIGEM,USUARIO,STATUS,IDINTEGRACAOEC,DISPONIVELEC,UTILIZAVALORREFERENCIAM3,VALOR_REFERENCIA");
        const QString marcaAtualizados = QStringLiteral("DESCRICAO,ORIGEM,USUARIO,STATUS,IDINTEGRACAOEC,DISPONIVELEC,UTILIZAVALORREFERENCIAM3,VALOR_REFERENCIA");
        const QString transpOriginais = QStringLiteral("CODIGO,CGC,NOME,ENDERECO,BAIRRO,UF,TELEFONE,FAX,EMAIL,HOMEPAGE,FRETE_COMBINADO,TAXA_MINIMA,USUARIO,CODIGO_CIDADE,ID_PAIS,TAC,RNTRC");
        const QString transpAtualizados = QStringLiteral("NOME,ENDERECO,BAIRRO,UF,TELEFONE,FAX,EMAIL,HOMEPAGE,FRETE_COMBINADO,TAXA_MINIMA,USUARIO,CODIGO_CIDADE,ID_PAIS,TAC,RNTRC");
        const QString almoxComOriginais = QStringLiteral("EMPRESA,ALMOX,PRODUTO, COR, TAMANHO,ESTOQUE_BALANCO, ESTOQUE_ORIGEM, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM");
        const QString almoxComAtualizados = QStringLiteral("ESTOQUE_BALANCO, ESTOQUE_ORIGEM, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM");
        const QString almoxSemOriginais = QStringLiteral("EMPRESA,ALMOX,PRODUTO, COR, TAMANHO, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM");
        const QString almoxSemAtualizados = QStringLiteral("LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM");
        const QString almoxChave = QStringLiteral("EMPRESA,ALMOX,PRODUTO, COR, TAMANHO");
        // clang-format on
        const QString nada;
        const QString versaoAntiga = QStringLiteral("chkbxConfigVersaoAntiga");
        const QString custo = QStringLiteral("chkbxParametrosProdutosCusto");
        const QString almox = QStringLiteral("chkbxParametrosProdutosAlmox");
        const QString chaveCodigo = QStringLiteral("CODIGO");

        // Every case is added twice, with the other controls off and then on, to show the lists
        // depend only on the choosing switches.
        for (bool demais : {false, true}) {
            const char* d = demais ? "others on" : "others off";
            // Users at position 3: keyed on NOME, its update list is the original list without
            // NIVEL and NOME.
            QTest::addRow("(a) users, %s", d) << 3 << demais << QStringList{} << senhaOriginais
                                              << senhaAtualizados << QStringLiteral("NOME") << nada;
            // Payment conditions at position 31 only carry fixed lists with the old version on.
            // The key is EMPRESA,CODIGO, and the update list drops those two columns.
            QTest::addRow("(b) payment conditions, old version, %s", d)
                << 31 << demais << QStringList{versaoAntiga} << condicaoOriginais
                << condicaoAtualizados << QStringLiteral("EMPRESA,CODIGO") << nada;
            QTest::addRow("(b) payment conditions, current version, %s", d)
                << 31 << demais << QStringList{} << nada << nada << nada << nada;
            QTest::addRow("(c) brands, %s", d) << 52 << demais << QStringList{} << marcaOriginais
                                               << marcaAtualizados << chaveCodigo << nada;
            QTest::addRow("(d) carriers, %s", d) << 66 << demais << QStringList{} << transpOriginais
                                                 << transpAtualizados << chaveCodigo << nada;
            // Products at position 91 set only the ignored columns: IDPRODUTO with CUSTO on, and
            // PRECO_REPOSICAO and CUSTO_PRODUTO as well with CUSTO off.
            QTest::addRow("(e) products, CUSTO on, %s", d)
                << 91 << demais << QStringList{custo} << nada << nada << nada
                << QStringLiteral("IDPRODUTO");
            QTest::addRow("(e) products, CUSTO off, %s", d)
                << 91 << demais << QStringList{} << nada << nada << nada
                << QStringLiteral("IDPRODUTO, PRECO_REPOSICAO, CUSTO_PRODUTO");
            // At position 92, ALMOX on adds ESTOQUE_BALANCO and ESTOQUE_ORIGEM to both lists,
            // while the key stays the same.
            QTest::addRow("(f) stock locations, ALMOX on, %s", d)
                << 92 << demais << QStringList{almox} << almoxComOriginais << almoxComAtualizados
                << almoxChave << nada;
            QTest::addRow("(f) stock locations, ALMOX off, %s", d)
                << 92 << demais << QStringList{} << almoxSemOriginais << almoxSemAtualizados
                << almoxChave << nada;
        }
    }

    void listasFixas() {
        QFETCH(int, pos);
        QFETCH(bool, demaisLigadas);
        QFETCH(QStringList, ligadas);
        QFETCH(QString, originais);
        QFETCH(QString, atualizados);
        QFETCH(QString, chave);
        QFETCH(QString, ignorar);

        // The three choosing switches are set as the row says, whatever the others hold.
        EntradasPlano e = demaisLigadas ? TodasLigadas() : EntradasPlano{};
        // These three assignments override whatever the all-on or all-off start set for the
        // choosing switches.
        e.chkbxConfigVersaoAntiga = ligadas.contains(QStringLiteral("chkbxConfigVersaoAntiga"));
        e.chkbxParametrosProdutosCusto =
            ligadas.contains(QStringLiteral("chkbxParametrosProdutosCusto"));
        e.chkbxParametrosProdutosAlmox =
            ligadas.contains(QStringLiteral("chkbxParametrosProdutosAlmox"));

        // Each row needs its own inputs, so this test builds a fresh plan instead of using the
        // ones from initTestCase.
        const Plano plano = PrepararPlano(e);
        const TItemTabela& item = Posicao(plano, pos);
        QCOMPARE(item.CamposOriginais, originais);
        QCOMPARE(item.CamposAtualizados, atualizados);
        QCOMPARE(item.ChavePrimaria, chave);
        QCOMPARE(item.CamposIgnorar, ignorar);
    }

    // Every other entry leaves its columns to discovery, whatever the switches.
    void demaisDescobertas() {
        // The six positions that listasFixas covers. Every other position must have all four
        // fields empty, both with every control on and with every control off.
        const QList<int> comListas{3, 31, 52, 66, 91, 92};
        for (const Plano* plano : {&m_todas, &m_nenhuma}) {
            for (int pos = 1; pos <= 97; ++pos) {
                if (comListas.contains(pos))
                    continue;
                const TItemTabela& item = Posicao(*plano, pos);
                QVERIFY2(item.CamposOriginais.isEmpty() && item.CamposAtualizados.isEmpty() &&
                             item.ChavePrimaria.isEmpty() && item.CamposIgnorar.isEmpty(),
                         qPrintable(item.NomeTabela));
            }
        }
    }

    // Nothing more than the 97, and the repeated entry stands twice with the same condition.
    void tamanhoETabelaRepetida() {
        for (const Plano* plano : {&m_todas, &m_nenhuma}) {
            QCOMPARE(plano->tabelas.size(), size_t(97));
            // Positions 63 and 76 hold the same table.
            QCOMPARE(Posicao(*plano, 63).NomeTabela, QStringLiteral("DBA.TBESTTIPOCOMISSIONADO"));
            QCOMPARE(Posicao(*plano, 76).NomeTabela, QStringLiteral("DBA.TBESTTIPOCOMISSIONADO"));
        }
        int vezes = 0;
        // Each match adds 1, since a bool converts to int.
        for (const TItemTabela& item : m_todas.tabelas)
            vezes += item.NomeTabela == QLatin1String("DBA.TBESTTIPOCOMISSIONADO");
        QCOMPARE(vezes, 2);
    }
};

QTEST_GUILESS_MAIN(TstCatalogoPlano)
#include "tst_CatalogoPlano.moc"
