#pragma once

#include <array>

namespace zuk {

// Which switches govern an entry's two flags (see FlagsCondicao).
enum class Condicao {
    Geral,
    GeralUsuarios,
    GeralAcessos,
    CentroCusto,
    NCM,
    GeralContabil,
    GeralRegraICMS,
    Clientes,
    ClientesRegra,
    Produtos,
    ProdutosAlmox,
    ForProd,
    Precos,
    Entradas,
};

// How an entry's columns are settled: discovered in the origin's catalogue, or one of the
// fixed sets of lists below.
enum class Colunas {
    Descobertas,
    ListasSenha,          // always the users' lists
    ListasCondicaoPagto,  // the payment conditions' lists with "Versão Antiga", else discovered
    ListasMarca,          // always the brands' lists
    ListasTransportadora, // always the carriers' lists
    IgnorarProduto,       // discovered, leaving out the cost columns unless CUSTO is on
    ListasProdutoAlmox,   // the stock-location lists, with or without the quantities (ALMOX)
};

struct EntradaCatalogo {
    const char* NomeTabela;
    Condicao condicao;
    Colunas colunas;
};

// The plan: every table that a replication may touch, in the order it is copied (parents
// before children). Nothing is ever left out; the switches only set the flags.
inline constexpr int kTamanhoCatalogo = 97;
extern const std::array<EntradaCatalogo, kTamanhoCatalogo> kCatalogoPlano;

// The columns of an entry with fixed lists. The texts are kept as the ERP's own plan writes
// them, blanks after some commas included: the copier drops the blanks when it splits.
struct ListasFixas {
    const char* CamposOriginais;
    const char* CamposAtualizados;
    const char* ChavePrimaria;
};

// NIVEL and NOME go in on insert only.
extern const ListasFixas kListasSenha;
// Used only with "Versão Antiga": older ERP versions lack the newer columns.
extern const ListasFixas kListasCondicaoPagtoVersaoAntiga;
extern const ListasFixas kListasMarca;
// CGC goes in on insert only.
extern const ListasFixas kListasTransportadora;
// With ALMOX the stock quantities travel too; without it they are neither read nor written.
extern const ListasFixas kListasProdutoAlmoxComEstoque;
extern const ListasFixas kListasProdutoAlmoxSemEstoque;

// Columns of the products table that discovery leaves out: the cost columns stay as the
// contingency database has them unless CUSTO is on.
extern const char* const kIgnorarProdutoComCusto;
extern const char* const kIgnorarProdutoSemCusto;

} // namespace zuk
