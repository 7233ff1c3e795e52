/*
 * Holds the fixed data the plan is built from. kCatalogoPlano lists 97 tables in the order they
 * are copied; each entry carries the Condicao that FlagsCondicao turns into its insert and update
 * flags, and the Colunas rule that DefinirColunas uses to settle its columns. Most entries leave
 * their columns to discovery; six rules instead pick one of the ListasFixas or ignore texts below,
 * some according to a switch. Each ListasFixas keeps three comma-separated texts: every column
 * copied, the columns written on update, and the primary key. A column in the first text but in
 * neither of the others goes in on insert only.
 */
#include "CatalogoPlano.h"

namespace zuk {

// clang-format off
const std::array<EntradaCatalogo, kTamanhoCatalogo> kCatalogoPlano{{
    {"DBA.TBGERSENHA_GRUPO", Condicao::Geral, Colunas::Descobertas}, // 1
    {"DBA.TBGERSENHA_NIVEL", Condicao::Geral, Colunas::Descobertas}, // 2
    {"DBA.TBGERSENHA", Condicao::GeralUsuarios, Colunas::ListasSenha}, // 3
    {"DBA.TBGERACESSO", Condicao::GeralAcessos, Colunas::Descobertas}, // 4
    {"DBA.TBGERCCUSTO", Condicao::CentroCusto, Colunas::Descobertas}, // 5
    {"DBA.TBGERCCUSTO_APL", Condicao::CentroCusto, Colunas::Descobertas}, // 6
    {"DBA.TBGERESTADO", Condicao::Geral, Colunas::Descobertas}, // 7
    {"DBA.TBGERCIDADEREGIAO", Condicao::Geral, Colunas::Descobertas}, // 8
    {"DBA.TBGERCIDADE", Condicao::Geral, Colunas::Descobertas}, // 9
    {"DBA.TBESTCOR", Condicao::Geral, Colunas::Descobertas}, // 10
    {"DBA.TBGERINDICE", Condicao::Geral, Colunas::Descobertas}, // 11
    {"DBA.TBESTIMPOSTO", Condicao::Geral, Colunas::Descobertas}, // 12
    {"DBA.TBGERIMPOST_CALC_FUNCS", Condicao::Geral, Colunas::Descobertas}, // 13
    {"DBA.TBGERIMPOST_TIP", Condicao::Geral, Colunas::Descobertas}, // 14
    {"DBA.TBGERIMPOST_CALC", Condicao::Geral, Colunas::Descobertas}, // 15
    {"DBA.TBGERIMPOST_CALC_SUB", Condicao::Geral, Colunas::Descobertas}, // 16
    {"DBA.TBESFINFORMACAOCOMPLEMENTARNF", Condicao::Geral, Colunas::Descobertas}, // 17
    {"DBA.TBESFOBSLANCTOFISCAL", Condicao::Geral, Colunas::Descobertas}, // 18
    {"DBA.TBESFSPEDCODAJUINFVLRDOCFISCAIS", Condicao::Geral, Colunas::Descobertas}, // 19
    {"DBA.TBESFSPEDCODIGOSOBRIGACOES_ICMS_ARECOLHER", Condicao::Geral, Colunas::Descobertas}, // 20
    {"DBA.TBESTCORREL_NBM_NCM", Condicao::NCM, Colunas::Descobertas}, // 21
    {"DBA.TBVENTABELAJUROS", Condicao::Geral, Colunas::Descobertas}, // 22
    {"DBA.TBESFOBSICMSANTECIPADO", Condicao::Geral, Colunas::Descobertas}, // 23
    {"DBA.TBCTBHISTORICO", Condicao::GeralContabil, Colunas::Descobertas}, // 24
    {"DBA.TBCTBCONTAS_LIG_TABELA", Condicao::GeralContabil, Colunas::Descobertas}, // 25
    {"DBA.TBCTBCONTAS", Condicao::GeralContabil, Colunas::Descobertas}, // 26
    {"DBA.TBESTTABELAPRECO_TIPO", Condicao::Geral, Colunas::Descobertas}, // 27
    {"DBA.TBESTTABELAPRECO_CLASSE", Condicao::Geral, Colunas::Descobertas}, // 28
    {"DBA.TBESTTABELAPRECO_CLASSE_MODULO", Condicao::Geral, Colunas::Descobertas}, // 29
    {"DBA.TBESTTABELAPRECO", Condicao::Geral, Colunas::Descobertas}, // 30
    {"DBA.TBESTCONDICAOPAGTO", Condicao::Geral, Colunas::ListasCondicaoPagto}, // 31
    {"DBA.TBVENREGRA_CCUSTO", Condicao::Geral, Colunas::Descobertas}, // 32
    {"DBA.TBVENSEPARADOR", Condicao::Geral, Colunas::Descobertas}, // 33
    {"DBA.TBESTLIGCONDICAO", Condicao::Geral, Colunas::Descobertas}, // 34
    {"DBA.TBESTTEXTONF", Condicao::Geral, Colunas::Descobertas}, // 35
    {"DBA.TBRECTIPODOCUMENTO", Condicao::Geral, Colunas::Descobertas}, // 36
    {"DBA.TBPAGTIPODOCUMENTO", Condicao::Geral, Colunas::Descobertas}, // 37
    {"DBA.TBESFCODFISCAL", Condicao::Geral, Colunas::Descobertas}, // 38
    {"DBA.TBESTALMOX", Condicao::Geral, Colunas::Descobertas}, // 39
    {"DBA.TBHOTNACIONALIDADE", Condicao::Geral, Colunas::Descobertas}, // 40
    {"DBA.TBRECNATUREZA", Condicao::Geral, Colunas::Descobertas}, // 41
    {"DBA.TBRECATIVIDADE", Condicao::Geral, Colunas::Descobertas}, // 42
    {"DBA.TBRECATIVIDADE_ATUACAO", Condicao::Geral, Colunas::Descobertas}, // 43
    {"DBA.TBGERAREA_ATUACAO", Condicao::Geral, Colunas::Descobertas}, // 44
    {"DBA.TBESTREPRESENTANTE", Condicao::Geral, Colunas::Descobertas}, // 45
    {"DBA.TBBANBANCO", Condicao::Geral, Colunas::Descobertas}, // 46
    {"DBA.TBGERAGENCIA", Condicao::Geral, Colunas::Descobertas}, // 47
    {"DBA.TBESTCARGATRIBUTARIA", Condicao::Geral, Colunas::Descobertas}, // 48
    {"DBA.TBESTEMBALAGEM", Condicao::Geral, Colunas::Descobertas}, // 49
    {"DBA.TBESTGARANTIA", Condicao::Geral, Colunas::Descobertas}, // 50
    {"DBA.TBESTGRUPO", Condicao::Geral, Colunas::Descobertas}, // 51
    {"DBA.TBESTMARCA", Condicao::Geral, Colunas::ListasMarca}, // 52
    {"DBA.TBESTFAMILIA", Condicao::Geral, Colunas::Descobertas}, // 53
    {"DBA.TBESTLINHA", Condicao::Geral, Colunas::Descobertas}, // 54
    {"DBA.TBESTDIMENSAO", Condicao::Geral, Colunas::Descobertas}, // 55
    {"DBA.TBESTREGRAICMSVENDA", Condicao::GeralRegraICMS, Colunas::Descobertas}, // 56
    {"DBA.TBESTREGRAICMSVENDAESTADO", Condicao::GeralRegraICMS, Colunas::Descobertas}, // 57
    {"DBA.TBESTSITUACAO", Condicao::Geral, Colunas::Descobertas}, // 58
    {"DBA.TBESTLIGIMPOSTO", Condicao::Geral, Colunas::Descobertas}, // 59
    {"DBA.TBESTMEDIDA", Condicao::Geral, Colunas::Descobertas}, // 60
    {"DBA.TBESTPRAZOCOMPRA", Condicao::Geral, Colunas::Descobertas}, // 61
    {"DBA.TBESTSUBGRUPO", Condicao::Geral, Colunas::Descobertas}, // 62
    {"DBA.TBESTTIPOCOMISSIONADO", Condicao::Geral, Colunas::Descobertas}, // 63
    {"DBA.TBASTMODELO", Condicao::Geral, Colunas::Descobertas}, // 64
    {"DBA.TBASTVEICULO", Condicao::Geral, Colunas::Descobertas}, // 65
    {"DBA.TBESTTRANSPORTADORA", Condicao::Geral, Colunas::ListasTransportadora}, // 66
    {"DBA.TBCXAHISTORICO", Condicao::Geral, Colunas::Descobertas}, // 67
    {"DBA.TBVENREGISTRADORA", Condicao::Geral, Colunas::Descobertas}, // 68
    {"DBA.TBVENADICIONALSAIDA", Condicao::Geral, Colunas::Descobertas}, // 69
    {"DBA.TBESTADICIONAIS_ENTRADA", Condicao::Geral, Colunas::Descobertas}, // 70
    {"DBA.TBESTNATUREZA", Condicao::Geral, Colunas::Descobertas}, // 71
    {"DBA.TBESTLIG_NAT_SITUACAO", Condicao::Geral, Colunas::Descobertas}, // 72
    {"DBA.TBESTLIGIMPOSTONATUREZA", Condicao::Geral, Colunas::Descobertas}, // 73
    {"DBA.TBESTLIGIMPOSTONATUREZARECEITA", Condicao::Geral, Colunas::Descobertas}, // 74
    {"DBA.TBRECLOCAL_COBRANCA", Condicao::Geral, Colunas::Descobertas}, // 75
    {"DBA.TBESTTIPOCOMISSIONADO", Condicao::Geral, Colunas::Descobertas}, // 76
    {"DBA.TBESTCOMISSIONADO", Condicao::Geral, Colunas::Descobertas}, // 77
    {"DBA.TBVENREGRACOMERCIAL", Condicao::Geral, Colunas::Descobertas}, // 78
    {"DBA.TBVENREGRACOMERCIALEMP", Condicao::Geral, Colunas::Descobertas}, // 79
    {"DBA.TBVENREGRACOMERCIALALM", Condicao::Geral, Colunas::Descobertas}, // 80
    {"DBA.TBVENREGRACOMERCIALCPG", Condicao::Geral, Colunas::Descobertas}, // 81
    {"DBA.TBVENREGRACOMERCIALNAT", Condicao::Geral, Colunas::Descobertas}, // 82
    {"DBA.TBVENREGRACOMERCIALTAB", Condicao::Geral, Colunas::Descobertas}, // 83
    {"DBA.TBVENREGRACOMERCIALCOM", Condicao::Geral, Colunas::Descobertas}, // 84
    {"DBA.TBUNICLIFORDADOS", Condicao::Clientes, Colunas::Descobertas}, // 85
    {"DBA.TBUNICLIFOR", Condicao::Clientes, Colunas::Descobertas}, // 86
    {"DBA.TBUNIPFISICA", Condicao::Clientes, Colunas::Descobertas}, // 87
    {"DBA.TBUNIPJURIDICA", Condicao::Clientes, Colunas::Descobertas}, // 88
    {"DBA.TBUNICLIFORCREDITO", Condicao::Clientes, Colunas::Descobertas}, // 89
    {"DBA.TBUNICLIFORREGRACOMERCIAL", Condicao::ClientesRegra, Colunas::Descobertas}, // 90
    {"DBA.TBESTPRODUTO", Condicao::Produtos, Colunas::IgnorarProduto}, // 91
    {"DBA.TBESTPRODUTO_ALMOX", Condicao::ProdutosAlmox, Colunas::ListasProdutoAlmox}, // 92
    {"DBA.TBESTFOR_PROD", Condicao::ForProd, Colunas::Descobertas}, // 93
    {"DBA.TBESTITENSTABELAPRECO", Condicao::Precos, Colunas::Descobertas}, // 94
    {"DBA.TBESTITENSTABELAPRECOVALORES", Condicao::Precos, Colunas::Descobertas}, // 95
    {"DBA.TBESTENTRADA", Condicao::Entradas, Colunas::Descobertas}, // 96
    {"DBA.TBESTITENSENTRADA", Condicao::Entradas, Colunas::Descobertas}, // 97
}};

// The lists stay on one line each, as the ERP writes them, so that they can be compared.
const ListasFixas kListasSenha{
    "NIVEL,NOME, NOMECOMPLETO,MODULO_EXCLUSIVO,EMPRESA_PADRAO,PERMITEMINIMIZAR,MODULO_EXCLUSIVO_PDV,PERMITEEXPORTARRELATORIO,GRUPO,SUPERVISOR_TEF_DEDICADO,FICAR_ONLINE_CI,EMAIL,EMAIL_VALIDACAO,EMAIL_VALIDADO,DATA_NASCIMENTO,TELEFONE,SENHA_PERGUNTA,SENHA_RESPOSTA,ACESSO_REPLICADOR,STATUS,CANCELAIMPRESSAOPERSONALIZADA,RECEBENOTIFANIVER,PERMITE_VISUALIZAR_ACESSOS,VERAGENDACOMPOUTRUSUARIOS,EDITACOMPROMISSOVENCIDO,CPF_CNPJ,SENHA,PERMITEMAXIMIZAR,USARCTRLCCTRLVMODULO,REDEFINIU_SENHA,VERINFORESUMOMOVMODULOS",
    "NOMECOMPLETO,MODULO_EXCLUSIVO,EMPRESA_PADRAO,PERMITEMINIMIZAR,MODULO_EXCLUSIVO_PDV,PERMITEEXPORTARRELATORIO,GRUPO,SUPERVISOR_TEF_DEDICADO,FICAR_ONLINE_CI,EMAIL,EMAIL_VALIDACAO,EMAIL_VALIDADO,DATA_NASCIMENTO,TELEFONE,SENHA_PERGUNTA,SENHA_RESPOSTA,ACESSO_REPLICADOR,STATUS,CANCELAIMPRESSAOPERSONALIZADA,RECEBENOTIFANIVER,PERMITE_VISUALIZAR_ACESSOS,VERAGENDACOMPOUTRUSUARIOS,EDITACOMPROMISSOVENCIDO,CPF_CNPJ,SENHA,PERMITEMAXIMIZAR,USARCTRLCCTRLVMODULO,REDEFINIU_SENHA,VERINFORESUMOMOVMODULOS",
    "NOME"};

// Entry 31, the payment conditions, takes these lists only when chkbxConfigVersaoAntiga is on;
// otherwise DefinirColunas leaves its columns to discovery. So these texts need to name only the
// columns that older databases have. The updated list is the full list less its first two names,
// EMPRESA,CODIGO, which form the key. COEFICIENTE, for example, appears in the first two texts,
// and EMPRESA in the first and the third. A column added to the first text but not the second is
// written on insert only.
const ListasFixas kListasCondicaoPagtoVersaoAntiga{
    "EMPRESA,CODIGO,DESCRICAO,QTD_PARCELAS,VLR_MINIMO_FAT,CLIENTE_FAT,  COEFICIENTE,CONTA_CTB_D,CONTA_CTB_C,HISTORICO_CTB,CH_PREDATADO,USUARIO,CREDIARIO,PRE_FIXADO,  IOC,FINANCIADORA,EMITE_CONTRATO,VARIACAO_DIAS,TIPO_JUROS,STATUS,COEFICIENTE_MINIMO,  ID_TAB_JUROS,MODALIDADE_CARTAO,EXCLUSIVO_CLIENTE_FIDELIDADE,GERA_TAXA_COBRANCA,  PERMITE_ALTERAR_DTENTRADA,LOGO_CONDICAO,EMITE_COMPROVANTE_CONVENIO,EMITE_BOLETO,CARTAO,  FORCAR_DTVENC_DTEMISSAO,PRAZOMEDIO,IDCARTAOBANDEIRA,TIPOPAGAMENTO_NFCE,VARIACAO_RATEIO, TAXAOPERADORA,TIPOCARTAOOPERADORA",
    "DESCRICAO,QTD_PARCELAS,VLR_MINIMO_FAT,CLIENTE_FAT,  COEFICIENTE,CONTA_CTB_D,CONTA_CTB_C,HISTORICO_CTB,CH_PREDATADO,USUARIO,CREDIARIO,PRE_FIXADO,  IOC,FINANCIADORA,EMITE_CONTRATO,VARIACAO_DIAS,TIPO_JUROS,STATUS,COEFICIENTE_MINIMO,  ID_TAB_JUROS,MODALIDADE_CARTAO,EXCLUSIVO_CLIENTE_FIDELIDADE,GERA_TAXA_COBRANCA,  PERMITE_ALTERAR_DTENTRADA,LOGO_CONDICAO,EMITE_COMPROVANTE_CONVENIO,EMITE_BOLETO,CARTAO,  FORCAR_DTVENC_DTEMISSAO,PRAZOMEDIO,IDCARTAOBANDEIRA,TIPOPAGAMENTO_NFCE,VARIACAO_RATEIO, TAXAOPERADORA,TIPOCARTAOOPERADORA",
    "EMPRESA,CODIGO"};

// Entry 52, the brands, always takes these lists, whatever the switches. The key CODIGO is the
// first name of the full list. The updated text is the full text with its leading CODIGO removed,
// so the update list names the other eight columns and never the key. A new column has to be added
// to both of the first two texts unless it should go in on insert only.
const ListasFixas kListasMarca{
    "CODIGO,DESCRICAO,ORIGEM,USUARIO,STATUS,IDINTEGRACAOEC,DISPONIVELEC,UTILIZAVALORREFERENCIAM3,VALOR_REFERENCIA",
    "DESCRICAO,ORIGEM,USUARIO,STATUS,IDINTEGRACAOEC,DISPONIVELEC,UTILIZAVALORREFERENCIAM3,VALOR_REFERENCIA",
    "CODIGO"};

// Entry 66, the carriers, always takes these lists. The full list begins CODIGO,CGC,NOME, while
// the updated list begins at NOME and the key is CODIGO. That leaves CGC as the one column found
// only in the full list. The other fifteen columns, NOME through RNTRC, are in both.
const ListasFixas kListasTransportadora{
    "CODIGO,CGC,NOME,ENDERECO,BAIRRO,UF,TELEFONE,FAX,EMAIL,HOMEPAGE,FRETE_COMBINADO,TAXA_MINIMA,USUARIO,CODIGO_CIDADE,ID_PAIS,TAC,RNTRC",
    "NOME,ENDERECO,BAIRRO,UF,TELEFONE,FAX,EMAIL,HOMEPAGE,FRETE_COMBINADO,TAXA_MINIMA,USUARIO,CODIGO_CIDADE,ID_PAIS,TAC,RNTRC",
    "CODIGO"};

// Entry 92, the stock locations, takes this set when chkbxParametrosProdutosAlmox is on. The key
// has five columns, EMPRESA through TAMANHO, and the updated list is the remaining six, starting
// with the quantities ESTOQUE_BALANCO and ESTOQUE_ORIGEM. FlagsCondicao turns on the update flag
// only when this switch, chkbxConfigAlmox and chkbxParametrosProdutosAtualizar are all on. So with
// this switch on but chkbxConfigAlmox off, the quantities can be inserted but not updated.
const ListasFixas kListasProdutoAlmoxComEstoque{
    "EMPRESA,ALMOX,PRODUTO, COR, TAMANHO,ESTOQUE_BALANCO, ESTOQUE_ORIGEM, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM",
    "ESTOQUE_BALANCO, ESTOQUE_ORIGEM, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM",
    "EMPRESA,ALMOX,PRODUTO, COR, TAMANHO"};

// The same entry takes this set when chkbxParametrosProdutosAlmox is off. It is the set above with
// ESTOQUE_BALANCO and ESTOQUE_ORIGEM removed from both the full and the updated list, leaving nine
// columns read and four updated. The key text is identical in both sets, so the switch changes
// only which columns travel.
const ListasFixas kListasProdutoAlmoxSemEstoque{
    "EMPRESA,ALMOX,PRODUTO, COR, TAMANHO, LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM",
    "LOCALIZACAO_FISICA,USUARIO,STATUS,ORDEM",
    "EMPRESA,ALMOX,PRODUTO, COR, TAMANHO"};

// Entry 91, the products, keeps column discovery but stores one of these two texts as
// CamposIgnorar. This one is chosen when chkbxParametrosProdutosCusto is on. IDPRODUTO is then the
// only column left out, and the cost columns travel with the rest.
const char* const kIgnorarProdutoComCusto = "IDPRODUTO";
// Chosen when chkbxParametrosProdutosCusto is off: IDPRODUTO, PRECO_REPOSICAO and CUSTO_PRODUTO
// are all left out of discovery, so none of the three is read or written.
const char* const kIgnorarProdutoSemCusto = "IDPRODUTO, PRECO_REPOSICAO, CUSTO_PRODUTO";
// clang-format on

} // namespace zuk
