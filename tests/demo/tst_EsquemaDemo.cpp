// The demo schema as the system reads it through the data layer: every table it replicates or
// reads, with a key the catalogue shows, the columns it names, column kinds the copier
// handles, the change filters' columns, and the trigger option.
#include "apoio/EstadoProcesso.h"
#include "apoio/ParDemo.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <QtTest>

#include <memory>

using namespace zuk;

namespace {

// The replicated tables, in plan order (one of them stands twice in the plan), and the ERP
// tables read or seeded besides.
const QStringList kTabelas = {
    "TBGERSENHA_GRUPO", "TBGERSENHA_NIVEL", "TBGERSENHA", "TBGERACESSO", "TBGERCCUSTO",
    "TBGERCCUSTO_APL", "TBGERESTADO", "TBGERCIDADEREGIAO", "TBGERCIDADE", "TBESTCOR", "TBGERINDICE",
    "TBESTIMPOSTO", "TBGERIMPOST_CALC_FUNCS", "TBGERIMPOST_TIP", "TBGERIMPOST_CALC",
    "TBGERIMPOST_CALC_SUB", "TBESFINFORMACAOCOMPLEMENTARNF", "TBESFOBSLANCTOFISCAL",
    "TBESFSPEDCODAJUINFVLRDOCFISCAIS", "TBESFSPEDCODIGOSOBRIGACOES_ICMS_ARECOLHER",
    "TBESTCORREL_NBM_NCM", "TBVENTABELAJUROS", "TBESFOBSICMSANTECIPADO", "TBCTBHISTORICO",
    "TBCTBCONTAS_LIG_TABELA", "TBCTBCONTAS", "TBESTTABELAPRECO_TIPO", "TBESTTABELAPRECO_CLASSE",
    "TBESTTABELAPRECO_CLASSE_MODULO", "TBESTTABELAPRECO", "TBESTCONDICAOPAGTO", "TBVENREGRA_CCUSTO",
    "TBVENSEPARADOR", "TBESTLIGCONDICAO", "TBESTTEXTONF", "TBRECTIPODOCUMENTO",
    "TBPAGTIPODOCUMENTO", "TBESFCODFISCAL", "TBESTALMOX", "TBHOTNACIONALIDADE", "TBRECNATUREZA",
    "TBRECATIVIDADE", "TBRECATIVIDADE_ATUACAO", "TBGERAREA_ATUACAO", "TBESTREPRESENTANTE",
    "TBBANBANCO", "TBGERAGENCIA", "TBESTCARGATRIBUTARIA", "TBESTEMBALAGEM", "TBESTGARANTIA",
    "TBESTGRUPO", "TBESTMARCA", "TBESTFAMILIA", "TBESTLINHA", "TBESTDIMENSAO",
    "TBESTREGRAICMSVENDA", "TBESTREGRAICMSVENDAESTADO", "TBESTSITUACAO", "TBESTLIGIMPOSTO",
    "TBESTMEDIDA", "TBESTPRAZOCOMPRA", "TBESTSUBGRUPO", "TBESTTIPOCOMISSIONADO", "TBASTMODELO",
    "TBASTVEICULO", "TBESTTRANSPORTADORA", "TBCXAHISTORICO", "TBVENREGISTRADORA",
    "TBVENADICIONALSAIDA", "TBESTADICIONAIS_ENTRADA", "TBESTNATUREZA", "TBESTLIG_NAT_SITUACAO",
    "TBESTLIGIMPOSTONATUREZA", "TBESTLIGIMPOSTONATUREZARECEITA", "TBRECLOCAL_COBRANCA",
    "TBESTTIPOCOMISSIONADO", "TBESTCOMISSIONADO", "TBVENREGRACOMERCIAL", "TBVENREGRACOMERCIALEMP",
    "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG", "TBVENREGRACOMERCIALNAT",
    "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM", "TBUNICLIFORDADOS", "TBUNICLIFOR",
    "TBUNIPFISICA", "TBUNIPJURIDICA", "TBUNICLIFORCREDITO", "TBUNICLIFORREGRACOMERCIAL",
    "TBESTPRODUTO", "TBESTPRODUTO_ALMOX", "TBESTFOR_PROD", "TBESTITENSTABELAPRECO",
    "TBESTITENSTABELAPRECOVALORES", "TBESTENTRADA", "TBESTITENSENTRADA",
    // read by the login, the checks, the bootstrap and the change filters
    "TBGERPROGRAMAS", "TBGERSCRIPT", "TBGEREMPRESA", "TBESTPRODUTODADOSANT",
    "TBESTITENSTABELAPRECOVALORESALTERADO"};

// Only driver, user, password and database are set, and extraLines stays empty. initTestCase
// passes the two demo database names from ParDemo.
db::ConnectionDefinition Definicao(const QString& banco) {
    db::ConnectionDefinition d;
    d.driver = QStringLiteral("ASA");
    d.userName = QStringLiteral("GRELMO");
    d.password = QStringLiteral("x");
    d.database = banco;
    return d;
}

// Column name -> (key flag "Y"/"N", kind), as column discovery reads them.
struct ColunaCatalogo {
    // The catalogue's key flag, compared with "Y" in the key check.
    QString pkey;
    // Filled from the second query in Catalogo, not from the catalogue.
    db::FieldKind tipo;
};
// Builds the map in two reads. The catalogue lists the table's columns with their key flags, then
// a SELECT * on the table supplies each column's kind. The map is ordered by column name, not by
// the column_id the first query sorts on. A column the second read returns but the catalogue
// doesn't list is still inserted by operator[], with an empty pkey.
QMap<QString, ColunaCatalogo> Catalogo(db::Connection& c, const QString& tabela) {
    db::Query q(c, QStringLiteral("SELECT pkey, COL.column_name FROM SYS.SYSCOLUMN AS COL JOIN "
                                  "SYS.SYSTABLE AS TAB ON TAB.table_id = COL.table_id WHERE "
                                  "TAB.table_name = :Tabela ORDER BY COL.column_id"));
    q.setValue(QStringLiteral("Tabela"), tabela);
    q.open();
    QMap<QString, ColunaCatalogo> colunas;
    for (; !q.eof(); q.next())
        colunas.insert(q.field("column_name").asString(), {q.field("pkey").asString(), {}});
    q.close();
    // the kinds come from a select of the table itself
    db::Query linha(c, QStringLiteral("SELECT * FROM DBA.%1 WHERE 1=0").arg(tabela));
    linha.open();
    for (int i = 0; i < linha.fieldCount(); ++i)
        colunas[linha.fieldName(i)].tipo = linha.fieldKind(i);
    return colunas;
}

// Returns the first column of the first row as a large integer. Every caller passes a COUNT(*)
// without grouping, which always yields one row.
qint64 ContarDb(db::Connection& c, const QString& sql) {
    db::Query q(c, sql);
    q.open();
    return q.field(0).asLargeInt();
}

} // namespace

// The demo pair and both connections are made once in initTestCase and live for the whole test
// case, while ReiniciarEstado still runs around each test row. cleanupTestCase drops the
// connections before the pair.
class TstEsquemaDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<teste::ParDemo> m_par;
    std::unique_ptr<db::Connection> m_origem, m_destino;

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void initTestCase() {
        m_par = std::make_unique<teste::ParDemo>();
        m_origem = std::make_unique<db::Connection>(Definicao(teste::ParDemo::nomeOrigem()));
        m_destino = std::make_unique<db::Connection>(Definicao(teste::ParDemo::nomeContingencia()));
    }
    void cleanupTestCase() {
        m_origem.reset();
        m_destino.reset();
        m_par.reset();
    }

    void tabelasComChaveNosDoisBancos_data() {
        QTest::addColumn<QString>("tabela");
        // A name that stands twice in kTabelas gets a single row. The count of distinct names is
        // pinned at 101, so any change to the list shows here.
        QSet<QString> vistas;
        for (const QString& t : kTabelas)
            if (!vistas.contains(t)) {
                vistas.insert(t);
                QTest::newRow(qPrintable(t)) << t;
            }
        QCOMPARE(vistas.size(), 101);
    }
    // Both databases must list columns for the table and flag at least one of them as key; a
    // failure message names the database. Only the origin must also hold rows, counted through the
    // data layer.
    void tabelasComChaveNosDoisBancos() {
        QFETCH(QString, tabela);
        for (db::Connection* c : {m_origem.get(), m_destino.get()}) {
            const auto colunas = Catalogo(*c, tabela);
            QVERIFY2(!colunas.isEmpty(), qPrintable(c->definition().database));
            QVERIFY(std::any_of(colunas.begin(), colunas.end(),
                                [](const ColunaCatalogo& k) { return k.pkey == "Y"; }));
            // the origin has rows in every table
            if (c == m_origem.get())
                QVERIFY(ContarDb(*c, "SELECT COUNT(*) FROM DBA." + tabela) > 0);
        }
    }

    // Columns the system names for a table; the key, where given, in key order.
    void colunasQueOSistemaNomeia_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("chave");
        // The lists keep stray spaces as written; lista in the test body trims them away.
        QTest::newRow("usuários")
            << "TBGERSENHA"
            << "NIVEL,NOME, NOMECOMPLETO,MODULO_EXCLUSIVO,EMPRESA_PADRAO,PERMITEMINIMIZAR,"
               "MODULO_EXCLUSIVO_PDV,PERMITEEXPORTARRELATORIO,GRUPO,SUPERVISOR_TEF_DEDICADO,"
               "FICAR_ONLINE_CI,EMAIL,EMAIL_VALIDACAO,EMAIL_VALIDADO,DATA_NASCIMENTO,TELEFONE,"
               "SENHA_PERGUNTA,SENHA_RESPOSTA,ACESSO_REPLICADOR,STATUS,"
               "CANCELAIMPRESSAOPERSONALIZADA,RECEBENOTIFANIVER,PERMITE_VISUALIZAR_ACESSOS,"
               "VERAGENDACOMPOUTRUSUARIOS,EDITACOMPROMISSOVENCIDO,CPF_CNPJ,SENHA,PERMITEMAXIMIZAR,"
               "USARCTRLCCTRLVMODULO,REDEFINIU_SENHA,VERINFORESUMOMOVMODULOS,ACESSO"
            << "NOME";
        QTest::newRow("condições de pagamento")
            << "TBESTCONDICAOPAGTO"
            << "EMPRESA,CODIGO,DESCRICAO,QTD_PARCELAS,VLR_MINIMO_FAT,CLIENTE_FAT,  COEFICIENTE,"
               "CONTA_CTB_D,CONTA_CTB_C,HISTORICO_CTB,CH_PREDATADO,USUARIO,CREDIARIO,PRE_FIXADO,"
               "  IOC,FINANCIADORA,EMITE_CONTRATO,VARIACAO_DIAS,TIPO_JUROS,STATUS,"
               "COEFICIENTE_MINIMO,  ID_TAB_JUROS,MODALIDADE_CARTAO,EXCLUSIVO_CLIENTE_FIDELIDADE,"
               "GERA_TAXA_COBRANCA,  PERMITE_ALTERAR_DTENTRADA,LOGO_CONDICAO,"
               "EMITE_COMPROVANTE_CONVENIO,EMITE_BOLETO,CARTAO,  FORCAR_DTVENC_DTEMISSAO,"
               "PRAZOMEDIO,IDCARTAOBANDEIRA,TIPOPAGAMENTO_NFCE,VARIACAO_RATEIO, TAXAOPERADORA,"
               "TIPOCARTAOOPERADORA"
            << "EMPRESA,CODIGO";
        QTest::newRow("marcas") << "TBESTMARCA"
                                << "CODIGO,DESCRICAO,ORIGEM,USUARIO,STATUS,IDINTEGRACAOEC,"
                                   "DISPONIVELEC,UTILIZAVALORREFERENCIAM3,VALOR_REFERENCIA"
                                << "CODIGO";
        QTest::newRow("transportadoras")
            << "TBESTTRANSPORTADORA"
            << "CODIGO,CGC,NOME,ENDERECO,BAIRRO,UF,TELEFONE,FAX,EMAIL,HOMEPAGE,FRETE_COMBINADO,"
               "TAXA_MINIMA,USUARIO,CODIGO_CIDADE,ID_PAIS,TAC,RNTRC"
            << "CODIGO";
        QTest::newRow("produtos") << "TBESTPRODUTO"
                                  << "IDPRODUTO, PRECO_REPOSICAO, CUSTO_PRODUTO,CODIGO_INT,EMPRESA,"
                                     "DATA_CADASTRO"
                                  << "CODIGO_INT";
        // Key order matters: these five columns are compared, in this order, with their places in
        // the primary key.
        QTest::newRow("estoque") << "TBESTPRODUTO_ALMOX"
                                 << "EMPRESA,ALMOX,PRODUTO, COR, TAMANHO,ESTOQUE_BALANCO, "
                                    "ESTOQUE_ORIGEM, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM"
                                 << "EMPRESA,ALMOX,PRODUTO, COR, TAMANHO";
        QTest::newRow("programas") << "TBGERPROGRAMAS"
                                   << "PROGRAMA,SISTEMA,TIPO,DESCRICAO,LIMITE_DIAS,"
                                      "PERMITEVINCULARIMPRESSO,DESCRICAOPESQUISA"
                                   << "PROGRAMA";
        // An empty key skips the key check, so the table only needs the named columns.
        QTest::newRow("acessos") << "TBGERACESSO"
                                 << "USUARIO,EMPRESA,SISTEMA,INCLUIR,EXCLUIR,CONSULTAR,RELATORIO,"
                                    "ESPECIAIS,PROGRAMA,ALTERAR,LIMITE_DIAS,USUARIO_LIBEROU"
                                 << "";
        QTest::newRow("scripts") << "TBGERSCRIPT"
                                 << "VERSAO_APLICATIVO,TIPO_SCRIPT,DATA_EXECUCAO"
                                 << "";
        QTest::newRow("empresas") << "TBGEREMPRESA"
                                  << "CODIGO,CGC"
                                  << "CODIGO";
        QTest::newRow("entradas") << "TBESTENTRADA"
                                  << "DATA_DIGITACAO,STATUS"
                                  << "EMPRESA,FORNECEDOR,SERIE,NUMERO_NF";
        QTest::newRow("itens de entrada") << "TBESTITENSENTRADA"
                                          << "PRODUTO"
                                          << "EMPRESA,FORNECEDOR,SERIE,NUMERO_NF,ITEM";
        QTest::newRow("clientes") << "TBUNICLIFOR"
                                  << "CODIGO,EMPRESA,DATA_ALTERACAO"
                                  << "CODIGO";
        QTest::newRow("dados de clientes") << "TBUNICLIFORDADOS"
                                           << "CODIGO,DATA_CADASTRO"
                                           << "";
        QTest::newRow("crédito") << "TBUNICLIFORCREDITO"
                                 << "DATA_AUTORIZACAO,EMPRESA"
                                 << "";
        QTest::newRow("regra do cliente") << "TBUNICLIFORREGRACOMERCIAL"
                                          << "CLIENTE"
                                          << "";
        QTest::newRow("histórico de produtos") << "TBESTPRODUTODADOSANT"
                                               << "CODIGO_INT,EMPRESA,DATAHORA"
                                               << "";
        QTest::newRow("fornecedores") << "TBESTFOR_PROD"
                                      << "PRODUTO,FORNECEDOR"
                                      << "";
        QTest::newRow("itens de preço") << "TBESTITENSTABELAPRECO"
                                        << "PRODUTO,ID_TABPRECOVALORES"
                                        << "";
        QTest::newRow("valores de preço") << "TBESTITENSTABELAPRECOVALORES"
                                          << "ID_TABPRECOVALORES"
                                          << "";
        QTest::newRow("valores alterados") << "TBESTITENSTABELAPRECOVALORESALTERADO"
                                           << "ID_PRECOVALORESALTERADO,DATA_ALTERACAO"
                                           << "";
        // These six tables need only an EMPRESA column and get no key check.
        for (const char* t :
             {"TBESTLIGCONDICAO", "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
              "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM"})
            QTest::newRow(t) << QString::fromLatin1(t) << "EMPRESA"
                             << "";
    }
    void colunasQueOSistemaNomeia() {
        QFETCH(QString, tabela);
        QFETCH(QString, colunas);
        QFETCH(QString, chave);
        // Splits on commas, drops empty parts and trims each name, so "EMPRESA,ALMOX,PRODUTO, COR,
        // TAMANHO" gives five names.
        auto lista = [](const QString& texto) {
            QStringList nomes;
            for (const QString& n : texto.split(',', Qt::SkipEmptyParts))
                nomes << n.trimmed();
            return nomes;
        };
        for (db::Connection* c : {m_origem.get(), m_destino.get()}) {
            const auto cat = Catalogo(*c, tabela);
            // Each named column must appear in each database's catalogue, and a failure reports
            // the missing name.
            for (const QString& nome : lista(colunas))
                QVERIFY2(cat.contains(nome), qPrintable(nome));
            if (chave.isEmpty())
                continue;
            QStringList chaveVista;
            for (const auto& l :
                 teste::Linhas(c == m_origem.get() ? m_par->origem() : m_par->contingencia(),
                               "SELECT name FROM pragma_table_info('" + tabela +
                                   "') WHERE pk > 0 ORDER BY pk"))
                chaveVista << l.first().toString();
            QCOMPARE(chaveVista, lista(chave));
        }
    }

    // Every column is of a kind the copier binds, NULLs included; the tables whose columns are
    // discovered hold one column of each kind between them.
    void tiposQueOCopiadorConhece() {
        // Only the origin is read. Columns of the five tables with named lists are checked for
        // kind but kept out of vistos, so the other tables must cover each of the thirteen kinds
        // below on their own.
        QSet<db::FieldKind> vistos;
        const QSet<QString> comListas = {"TBGERSENHA", "TBESTCONDICAOPAGTO", "TBESTMARCA",
                                         "TBESTTRANSPORTADORA", "TBESTPRODUTO_ALMOX"};
        for (const QString& tabela : kTabelas) {
            const auto cat = Catalogo(*m_origem, tabela);
            for (auto it = cat.begin(); it != cat.end(); ++it) {
                const db::FieldKind k = it->tipo;
                // ftUnknown, ftExtended and ftSingle fail here, with a message giving table,
                // column and kind name.
                QVERIFY2(k != db::FieldKind::ftUnknown && k != db::FieldKind::ftExtended &&
                             k != db::FieldKind::ftSingle,
                         qPrintable(tabela + "." + it.key() + ": " + db::fieldKindName(k)));
                if (!comListas.contains(tabela))
                    vistos.insert(k);
            }
        }
        using K = db::FieldKind;
        for (K k :
             {K::ftString, K::ftFixedChar, K::ftMemo, K::ftInteger, K::ftSmallint, K::ftLargeint,
              K::ftBoolean, K::ftBCD, K::ftFloat, K::ftDate, K::ftTime, K::ftDateTime, K::ftBlob})
            QVERIFY2(vistos.contains(k), qPrintable(db::fieldKindName(k)));
    }

    // The change filters run on these databases and really filter, by date and by company.
    void filtrosDeMudanca_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("filtro"); // %1 the day, %2 the company
        QTest::addColumn<bool>("porEmpresa");
        // The template leaves %3 for the date; the .arg calls below fill table and column and put
        // a literal %1 in its place. A multi-string arg substitutes in one pass, so the inserted
        // %1 is not replaced again. For example, clienteMudou.arg("TBUNIPFISICA", "CODIGO", "%1")
        // compares with DBA.TBUNIPFISICA.CODIGO and ends in DATA_ALTERACAO > '%1', the day
        // placeholder the test body fills.
        const QString clienteMudou = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM DBA.TBUNICLIFOR WHERE DBA.TBUNICLIFOR.CODIGO = DBA.%1.%2"
            " AND DBA.TBUNICLIFOR.DATA_ALTERACAO > '%3')");
        QTest::newRow("TBUNICLIFORDADOS")
            << "TBUNICLIFORDADOS"
            << " AND EXISTS (SELECT 1 FROM DBA.TBUNICLIFOR WHERE DBA.TBUNICLIFOR.CODIGO = "
               "DBA.TBUNICLIFORDADOS.CODIGO AND DBA.TBUNICLIFOR.EMPRESA = '%2' AND "
               "DBA.TBUNICLIFOR.DATA_ALTERACAO > '%1')"
            << true;
        QTest::newRow("TBUNICLIFOR") << "TBUNICLIFOR"
                                     << " AND DATA_ALTERACAO > '%1'" << false;
        QTest::newRow("TBUNICLIFORCREDITO")
            << "TBUNICLIFORCREDITO"
            << " AND DATA_AUTORIZACAO > '%1' AND DBA.TBUNICLIFORCREDITO.EMPRESA = '%2'" << true;
        for (const char* t : {"TBUNIPFISICA", "TBUNIPJURIDICA"})
            QTest::newRow(t) << QString::fromLatin1(t)
                             << clienteMudou.arg(QString::fromLatin1(t), "CODIGO", "%1") << false;
        QTest::newRow("TBUNICLIFORREGRACOMERCIAL")
            << "TBUNICLIFORREGRACOMERCIAL"
            << clienteMudou.arg("TBUNICLIFORREGRACOMERCIAL", "CLIENTE", "%1") << false;
        // Here %1 is the qualified product column, %2 the company and %3 the date. So .arg(column,
        // "%2", "%1") puts the placeholders into the rows' convention, %1 for the day and %2 for
        // the company, again in a single pass.
        const QString produtoMudou = QStringLiteral(
            " AND EXISTS (SELECT 1 FROM DBA.TBESTPRODUTODADOSANT WHERE "
            "DBA.TBESTPRODUTODADOSANT.CODIGO_INT = DBA.%1 AND DBA.TBESTPRODUTODADOSANT.EMPRESA = "
            "'%2' AND DBA.TBESTPRODUTODADOSANT.DATAHORA > '%3')");
        QTest::newRow("TBESTPRODUTO")
            << "TBESTPRODUTO" << produtoMudou.arg("TBESTPRODUTO.CODIGO_INT", "%2", "%1") << true;
        QTest::newRow("TBESTPRODUTO_ALMOX")
            << "TBESTPRODUTO_ALMOX" << produtoMudou.arg("TBESTPRODUTO_ALMOX.PRODUTO", "%2", "%1")
            << true;
        QTest::newRow("TBESTFOR_PROD")
            << "TBESTFOR_PROD"
            << " AND EXISTS (SELECT 1 FROM DBA.TBESTPRODUTO WHERE DBA.TBESTPRODUTO.CODIGO_INT = "
               "DBA.TBESTFOR_PROD.PRODUTO AND DBA.TBESTPRODUTO.EMPRESA = '%2' AND "
               "DBA.TBESTPRODUTO.DATA_CADASTRO > '%1') AND EXISTS (SELECT 1 FROM "
               "DBA.TBUNICLIFORDADOS WHERE DBA.TBUNICLIFORDADOS.CODIGO = "
               "DBA.TBESTFOR_PROD.FORNECEDOR"
               " AND DBA.TBUNICLIFORDADOS.DATA_CADASTRO > '%1')"
            << true;
        QTest::newRow("TBESTITENSTABELAPRECO")
            << "TBESTITENSTABELAPRECO"
            << " AND EXISTS (SELECT 1 FROM DBA.TBESTPRODUTO WHERE DBA.TBESTPRODUTO.CODIGO_INT = "
               "DBA.TBESTITENSTABELAPRECO.PRODUTO AND DBA.TBESTPRODUTO.EMPRESA = '%2' AND ("
               "DBA.TBESTPRODUTO.DATA_CADASTRO > '%1' OR EXISTS (SELECT 1 FROM "
               "DBA.TBESTITENSTABELAPRECOVALORESALTERADO WHERE "
               "DBA.TBESTITENSTABELAPRECOVALORESALTERADO.ID_PRECOVALORESALTERADO = "
               "DBA.TBESTITENSTABELAPRECO.ID_TABPRECOVALORES AND "
               "DBA.TBESTITENSTABELAPRECOVALORESALTERADO.DATA_ALTERACAO > '%1')))"
            << true;
        QTest::newRow("TBESTITENSTABELAPRECOVALORES")
            << "TBESTITENSTABELAPRECOVALORES"
            << " AND EXISTS (SELECT 1 FROM DBA.TBESTITENSTABELAPRECO JOIN DBA.TBESTPRODUTO PRODUTO"
               " ON PRODUTO.CODIGO_INT = DBA.TBESTITENSTABELAPRECO.PRODUTO AND PRODUTO.EMPRESA = "
               "'%2' WHERE DBA.TBESTITENSTABELAPRECO.ID_TABPRECOVALORES = "
               "DBA.TBESTITENSTABELAPRECOVALORES.ID_TABPRECOVALORES AND (PRODUTO.DATA_CADASTRO > "
               "'%1' OR EXISTS (SELECT 1 FROM DBA.TBESTITENSTABELAPRECOVALORESALTERADO WHERE "
               "DBA.TBESTITENSTABELAPRECOVALORESALTERADO.ID_PRECOVALORESALTERADO = "
               "DBA.TBESTITENSTABELAPRECOVALORES.ID_TABPRECOVALORES AND "
               "DBA.TBESTITENSTABELAPRECOVALORESALTERADO.DATA_ALTERACAO > '%1')))"
            << true;
        // This filter includes the day itself with >=, where most others use >.
        QTest::newRow("TBESTENTRADA") << "TBESTENTRADA"
                                      << " AND DATA_DIGITACAO >= '%1'" << false;
        // Items follow their header's DATA_DIGITACAO. porEmpresa is false, so only the day is
        // filled in.
        QTest::newRow("TBESTITENSENTRADA")
            << "TBESTITENSENTRADA"
            << " AND EXISTS (SELECT 1 FROM DBA.TBESTENTRADA WHERE DBA.TBESTENTRADA.EMPRESA = "
               "DBA.TBESTITENSENTRADA.EMPRESA AND DBA.TBESTENTRADA.FORNECEDOR = "
               "DBA.TBESTITENSENTRADA.FORNECEDOR AND DBA.TBESTENTRADA.SERIE = "
               "DBA.TBESTITENSENTRADA.SERIE AND DBA.TBESTENTRADA.NUMERO_NF = "
               "DBA.TBESTITENSENTRADA.NUMERO_NF AND DBA.TBESTENTRADA.DATA_DIGITACAO >= '%1')"
            << false;
    }
    void filtrosDeMudanca() {
        QFETCH(QString, tabela);
        QFETCH(QString, filtro);
        QFETCH(bool, porEmpresa);
        // Each filter is appended after WHERE 1=1, which lets a filter that starts with AND stand
        // on its own.
        const QString total = QStringLiteral("SELECT COUNT(*) AS Total FROM  DBA.%1 ").arg(tabela);
        const qint64 todas = ContarDb(*m_origem, total);
        // Counts the rows that pass the filter for the day dias days before kHojeDemo, in ISO
        // form. The company is filled in only where the row says the filter takes one, so
        // contarCom(90, "001") asks for three months of changes for company 001.
        auto contarCom = [&](int dias, const char* empresa) {
            const QString dia = teste::kHojeDemo.addDays(-dias).toString(Qt::ISODate);
            const QString f =
                porEmpresa ? filtro.arg(dia, QString::fromLatin1(empresa)) : filtro.arg(dia);
            return ContarDb(*m_origem, total + " WHERE 1=1  " + f + "  ");
        };
        // The three-month count must fall strictly between zero and all rows, and the one-year
        // count must exceed it, so the filter both depends on the date and cuts something.
        const qint64 tresMeses = contarCom(90, "001");
        QVERIFY2(tresMeses > 0 && tresMeses < todas,
                 qPrintable(QStringLiteral("%1 de %2").arg(tresMeses).arg(todas)));
        QVERIFY(contarCom(365, "001") > tresMeses);
        // Company 002 must still find rows, and the count must depend on the company.
        if (porEmpresa) {
            const qint64 outra = contarCom(90, "002");
            QVERIFY(outra > 0);
            QCOMPARE(contarCom(90, "003"), 0); // no company of that code
        }
    }

    // The destination's condition on the items: only headers with status C count.
    void itensNoDestinoDependemDoStatus() {
        // Runs on the destination. %1 takes an extra header condition inside the EXISTS.
        const QString itens = QStringLiteral(
            "SELECT COUNT(*) FROM DBA.TBESTITENSENTRADA WHERE 1=1 AND EXISTS (SELECT 1 FROM "
            "DBA.TBESTENTRADA WHERE DBA.TBESTENTRADA.EMPRESA = DBA.TBESTITENSENTRADA.EMPRESA AND "
            "DBA.TBESTENTRADA.FORNECEDOR = DBA.TBESTITENSENTRADA.FORNECEDOR AND "
            "DBA.TBESTENTRADA.SERIE = DBA.TBESTITENSENTRADA.SERIE AND DBA.TBESTENTRADA.NUMERO_NF "
            "= DBA.TBESTITENSENTRADA.NUMERO_NF AND DBA.TBESTENTRADA.DATA_DIGITACAO >= "
            "'1899-12-30' %1)");
        // With no extra condition the count is the baseline; limiting headers to status C must
        // leave some items, but fewer.
        const qint64 todos = ContarDb(*m_destino, itens.arg(QString()));
        const qint64 fechados =
            ContarDb(*m_destino, itens.arg("AND DBA.TBESTENTRADA.STATUS = 'C'"));
        QVERIFY(fechados > 0);
        QVERIFY(fechados < todos);
    }

    // The trigger option block of the data layer switches the contingency's audit triggers.
    void opcaoDeGatilhosPelaCamadaDeDados_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<qint64>("auditadas");
        // OFF expects no new audit row from the update, and ON expects exactly one.
        QTest::newRow("OFF") << "OFF" << qint64(0);
        QTest::newRow("ON") << "ON" << qint64(1);
    }
    void opcaoDeGatilhosPelaCamadaDeDados() {
        QFETCH(QString, valor);
        QFETCH(qint64, auditadas);
        // The block is written in the shape the dialect recognises as an option, with the value
        // taken from the row.
        db::Query opcao(*m_destino, QStringLiteral("BEGIN\nSET OPTION GRELMO.FIRE_TRIGGERS = "
                                                   "'%1'\nEND")
                                        .arg(valor));
        opcao.exec();
        // Audit rows are counted before and after, so the difference is what the single update
        // produced.
        const qint64 antes = ContarDb(*m_destino, "SELECT COUNT(*) FROM DBA.TBGERLOGAUDITORIA");
        // MIN(CODIGO) picks one client, so exec must report one changed row.
        db::Query q(*m_destino, "UPDATE DBA.TBUNICLIFOR SET NOME = :NOME WHERE CODIGO = "
                                "(SELECT MIN(CODIGO) FROM DBA.TBUNICLIFOR)");
        q.setValue(QStringLiteral("NOME"), QStringLiteral("Nome novo"));
        QCOMPARE(q.exec(), 1);
        QCOMPARE(ContarDb(*m_destino, "SELECT COUNT(*) FROM DBA.TBGERLOGAUDITORIA") - antes,
                 auditadas);
    }
};

QTEST_GUILESS_MAIN(TstEsquemaDemo)
#include "tst_EsquemaDemo.moc"
