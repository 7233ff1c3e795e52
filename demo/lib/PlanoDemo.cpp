#include "PlanoDemo.h"

#include "DadosDemo.h"
#include "Formatos.h"
#include "TextosDemo.h"

#include <algorithm>
#include <cmath>
#include <QByteArray>
#include <QCryptographicHash>
#include <vector>

namespace zuk::demo {

std::int64_t escalar(double base, double escala, std::int64_t minimo) {
    return std::max<std::int64_t>(minimo, std::llround(base * escala));
}

std::string_view empresaDe(std::int64_t k) {
    return kEmpresas[static_cast<size_t>(k % 2)];
}

namespace {

// Strata of age in days: upper bound of each stratum and its share in hundredths.
struct Estrato {
    int de, ate, parte;
};
constexpr Estrato kEstratos[] = {{0, 0, 2},      {1, 1, 3},     {2, 3, 4},    {4, 7, 5},
                                 {8, 15, 6},     {16, 30, 8},   {31, 90, 12}, {91, 180, 14},
                                 {181, 365, 20}, {366, 729, 21}}; // + 5 without a date

} // namespace

void dataMudanca(const Contexto& ctx, Linha& l, Valor& v, bool comHora, bool anulavel) {
    // (7i + 3) mod 100 visits every residue once per hundred rows, away from the parity that
    // picks the company, so both companies get rows in every stratum.
    int r = static_cast<int>((l.i * 7 + 3) % 100);
    const Estrato* e = nullptr;
    for (const auto& est : kEstratos) {
        if (r < est.parte) {
            e = &est;
            break;
        }
        r -= est.parte;
    }
    if (!e) {
        if (anulavel) {
            v.nulo();
            return;
        }
        e = &kEstratos[std::size(kEstratos) - 1];
    }
    std::int64_t idade = l.rng.entre(e->de, e->ate);
    if (l.variante == 1)
        idade += l.rng.entre(20, 300);
    auto& s = v.textoNovo();
    anexarData(s, ctx.hoje - idade);
    if (comHora) {
        s += ' ';
        anexarHora(s, static_cast<int>(l.rng.entre(7 * 3600, 20 * 3600 - 1)));
    }
}

namespace {

Gerador inteiro(std::function<std::int64_t(std::int64_t)> f) {
    return [f = std::move(f)](Linha& l, Valor& v) { v.definir(f(l.i)); };
}
Gerador texto(std::function<std::string(std::int64_t)> f) {
    return [f = std::move(f)](Linha& l, Valor& v) { v.definir(f(l.i)); };
}
Gerador fixo(std::string t) {
    return [t = std::move(t)](Linha&, Valor& v) { v.definir(t); };
}
Gerador mudanca(const Contexto& ctx, bool comHora, bool anulavel) {
    return [&ctx, comHora, anulavel](Linha& l, Valor& v) {
        dataMudanca(ctx, l, v, comHora, anulavel);
    };
}
Gerador dataRelativa(const Contexto& ctx, std::int64_t diasAtras, const char* hora = nullptr) {
    return [&ctx, diasAtras, hora](Linha&, Valor& v) {
        auto& s = v.textoNovo();
        anexarData(s, ctx.hoje - diasAtras);
        if (hora) {
            s += ' ';
            s += hora;
        }
    };
}

std::string md5Hex(std::string_view senha) {
    return QCryptographicHash::hash(QByteArray(senha.data(), static_cast<qsizetype>(senha.size())),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

std::string codigoTexto(std::int64_t k, int largura) {
    std::string s;
    anexarNumero(s, k, largura);
    return s;
}

constexpr std::array<std::string_view, 6> kSistemas = {"EST", "VEN", "REC", "PAG", "CTB", "GER"};
constexpr std::array<std::string_view, 5> kTamanhos = {"U", "P", "M", "G", "GG"};

std::string programa(std::int64_t k) {
    return std::string(kSistemas[static_cast<size_t>(k % 6)]) + codigoTexto(k / 6 + 1, 3) + "E";
}

struct Script {
    int id;
    std::string_view versao;
    int tipo;
    int diasAtras;
    const char* hora;
};
// The newest row of type 1 is neither the last one written nor the one with the highest id,
// and newer rows of other types carry other versions: only the query the system makes finds
// the right version.
constexpr Script kScripts[] = {
    {1, "12.2.9.999", 1, 900, "08:00:00"}, {2, "12.3.0.101", 1, 700, "09:15:00"},
    {3, "12.3.0.101", 2, 699, "09:20:00"}, {4, "12.3.5.140", 1, 400, "22:05:10"},
    {5, "12.3.5.140", 3, 399, "22:06:00"}, {6, kVersaoAplicativo, 1, 60, "07:45:30"},
    {7, "12.5.0.001", 2, 10, "18:00:00"},  {8, "12.5.0.001", 3, 5, "18:30:00"},
    {9, "12.4.0.010", 1, 200, "10:00:00"}};

constexpr std::array<std::string_view, 8> kNomesCompletos = {"Administrador do Sistema",
                                                             "Maria da Conceição",
                                                             "João D'Ávila",
                                                             "Caixa \"Frente\" 01",
                                                             "Gerente Comercial",
                                                             "Almoxarifado Central",
                                                             "Financeiro – Contas",
                                                             "Operador sem acesso ao replicador"};

// Status of the inbound invoices: mostly closed ('C'); open, pending, cancelled and unknown as
// well.
constexpr std::array<const char*, 10> kStatusEntrada = {"C", "C", "A", "C",     "P",
                                                        "C", "X", "C", nullptr, "C"};

constexpr std::int64_t kItensPorEntrada = 3;

// Sizes of the large tables, and of the registers they point at.
struct Tamanhos {
    std::int64_t clientes, fornecedores, produtos, tabelasPreco, itensPreco, entradas, regras,
        usuarios;
};

Tamanhos medirTabelas(double s) {
    Tamanhos n{};
    n.clientes = escalar(5000, s, 20);
    n.fornecedores = (n.clientes + 9) / 10; // every tenth customer supplies
    n.produtos = escalar(3500, s, 10);
    n.tabelasPreco = escalar(10, s, 4);
    n.itensPreco = std::min(escalar(5000, s, 12), n.produtos * n.tabelasPreco);
    n.entradas = escalar(1000, s, 20);
    n.regras = escalar(kLinhasCadastroPorEscala, s, kMinimoLinhas);
    n.usuarios = static_cast<std::int64_t>(kUsuariosErp.size());
    return n;
}

PlanoTabela comLinhas(std::int64_t linhas) {
    PlanoTabela t;
    t.linhas = linhas;
    return t;
}

std::string usuarioErp(std::int64_t k) {
    return std::string(kUsuariosErp[static_cast<size_t>(k % 8)]);
}

std::string empresaProduto(std::int64_t codigo) {
    return std::string(codigo % 3 == 0 ? "002" : "001");
}

// Installation facts: the same in both databases.
PlanoTabela planoEmpresas(const Contexto& ctx) {
    PlanoTabela t = comLinhas(2);
    t.identica = true;
    t.regras["CODIGO"] = texto([](std::int64_t i) { return std::string(kEmpresas[i]); });
    t.regras["CGC"] = texto([](std::int64_t i) { return std::string(kCgcEmpresas[i]); });
    t.regras["RAZAO_SOCIAL"] = texto([](std::int64_t i) {
        return std::string(i ? "Comércio D'Ávila Ltda – Filial" : "Comércio D'Ávila Ltda");
    });
    t.regras["FANTASIA"] =
        texto([](std::int64_t i) { return std::string(i ? "Loja \"Centro\"" : "Loja Matriz"); });
    t.regras["UF"] = fixo("SP");
    t.regras["DATA_ABERTURA"] = dataRelativa(ctx, 3650);
    return t;
}

PlanoTabela planoScripts(const Contexto& ctx) {
    PlanoTabela t = comLinhas(static_cast<std::int64_t>(std::size(kScripts)));
    t.identica = true;
    t.regras["ID"] = inteiro([](std::int64_t i) { return kScripts[i].id; });
    t.regras["VERSAO_APLICATIVO"] =
        texto([](std::int64_t i) { return std::string(kScripts[i].versao); });
    t.regras["TIPO_SCRIPT"] = inteiro([](std::int64_t i) { return kScripts[i].tipo; });
    t.regras["DATA_EXECUCAO"] = [&ctx](Linha& l, Valor& v) {
        auto& str = v.textoNovo();
        anexarData(str, ctx.hoje - kScripts[l.i].diasAtras);
        str += ' ';
        str += kScripts[l.i].hora;
    };
    t.regras["NOME_SCRIPT"] = texto([](std::int64_t i) {
        return "script_" + std::string(kScripts[i].versao) + "_" +
               std::to_string(kScripts[i].tipo) + ".sql";
    });
    t.regras["RESULTADO"] = fixo("S");
    return t;
}

// The ERP's users (none of the system's own).
PlanoTabela planoSenhas(const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.usuarios);
    t.extras = false;
    t.regras["NOME"] = texto(usuarioErp);
    t.regras["NIVEL"] = inteiro([](std::int64_t i) { return i % 5 + 1; });
    t.regras["NOMECOMPLETO"] =
        texto([](std::int64_t i) { return std::string(kNomesCompletos[i]); });
    t.regras["SENHA"] = texto([](std::int64_t i) {
        const std::string nome(kUsuariosErp[i]);
        return nome == kUsuarioSemAcesso ? md5Hex(kSenhaUsuarioSemAcesso) : md5Hex("senha" + nome);
    });
    t.regras["ACESSO"] = inteiro([](std::int64_t) { return 1; });
    t.regras["STATUS"] = fixo("A");
    t.regras["EMPRESA_PADRAO"] =
        texto([](std::int64_t i) { return std::string(empresaDe(i / 4)); });
    t.regras["GRUPO"] = inteiro([](std::int64_t i) { return i % kMinimoLinhas + 1; });
    return t;
}

PlanoTabela planoProgramas() {
    PlanoTabela t = comLinhas(30);
    t.regras["PROGRAMA"] = texto(programa);
    t.regras["SISTEMA"] =
        texto([](std::int64_t i) { return std::string(kSistemas[static_cast<size_t>(i % 6)]); });
    t.regras["TIPO"] = fixo("E");
    t.regras["LIMITE_DIAS"] = inteiro([](std::int64_t i) { return i % 3 ? 32000 : 30; });
    return t;
}

// Ten programs per user.
PlanoTabela planoAcessos(const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.usuarios * 10);
    t.extras = false;
    t.regras["USUARIO"] = texto([](std::int64_t i) { return usuarioErp(i / 10); });
    t.regras["PROGRAMA"] = texto([](std::int64_t i) { return programa((i % 10) * 3); });
    t.regras["SISTEMA"] = texto([](std::int64_t i) {
        return std::string(kSistemas[static_cast<size_t>((i % 10) * 3 % 6)]);
    });
    t.regras["EMPRESA"] = texto([](std::int64_t i) { return std::string(empresaDe(i / 5)); });
    t.regras["USUARIO_LIBEROU"] = fixo("ADMIN");
    return t;
}

PlanoTabela planoEstados() {
    PlanoTabela t = comLinhas(27);
    t.extras = false;
    t.regras["UF"] = texto([](std::int64_t i) { return std::string(textos::kUfs[i]); });
    t.regras["NOME"] = texto([](std::int64_t i) { return std::string(textos::kNomesUfs[i]); });
    t.regras["CODIGO_IBGE"] = inteiro([](std::int64_t i) { return 11 + i * 2; });
    return t;
}

// A rule or tax per group of 27 rows, one row per state.
PlanoTabela planoPorEstado(double s, const std::string& colunaGrupo) {
    PlanoTabela t = comLinhas(escalar(54, s, kMinimoLinhas));
    t.regras[colunaGrupo] = inteiro([](std::int64_t i) { return i / 27 + 1; });
    t.regras["UF"] = texto([](std::int64_t i) { return std::string(textos::kUfs[i % 27]); });
    return t;
}

PlanoTabela planoCidades(double s) {
    PlanoTabela t = comLinhas(escalar(200, s, kMinimoLinhas));
    t.regras["UF"] = texto([](std::int64_t i) { return std::string(textos::kUfs[(i * 5) % 27]); });
    return t;
}

std::string placa(std::int64_t i) {
    std::string s;
    s += static_cast<char>('A' + i % 26);
    s += static_cast<char>('A' + i / 26 % 26);
    s += static_cast<char>('A' + i / 676 % 26);
    s += '-';
    anexarNumero(s, i % 10000, 4);
    return s;
}

// Registers with a natural key.
void planejarCadastros(std::map<std::string, PlanoTabela>& p, double s, const Tamanhos& n) {
    p["TBGERESTADO"] = planoEstados();
    p["TBESTREGRAICMSVENDAESTADO"] = planoPorEstado(s, "REGRA");
    p["TBESTLIGIMPOSTO"] = planoPorEstado(s, "IMPOSTO");
    p["TBGERCIDADE"] = planoCidades(s);
    p["TBASTVEICULO"].regras["PLACA"] = texto(placa);
    p["TBESTTABELAPRECO"] = comLinhas(n.tabelasPreco);
    p["TBVENREGRACOMERCIAL"] = comLinhas(n.regras);
    p["TBESTTIPOCOMISSIONADO"] = comLinhas(5);
}

PlanoTabela planoCliFor(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.clientes);
    t.regras["CODIGO"] = inteiro([](std::int64_t i) { return i + 1; });
    // by fives, so the company does not follow the parity that splits people from firms
    t.regras["EMPRESA"] =
        texto([](std::int64_t i) { return std::string(i % 5 < 3 ? "001" : "002"); });
    t.regras["TIPO"] = texto(
        [](std::int64_t i) { return std::string(i % 10 == 0 ? "F" : (i % 10 == 5 ? "A" : "C")); });
    t.regras["DATA_ALTERACAO"] = mudanca(ctx, true, true);
    return t;
}

PlanoTabela planoCliForDados(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.clientes);
    t.regras["CODIGO"] = inteiro([](std::int64_t i) { return i + 1; });
    t.regras["DATA_CADASTRO"] = [&ctx](Linha& l, Valor& v) {
        // registered in another order than changed
        Linha outra{l.i * 13 + 5, l.variante, l.rng};
        dataMudanca(ctx, outra, v, true, true);
        l.rng = outra.rng;
    };
    return t;
}

PlanoTabela planoCredito(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(escalar(1000, ctx.escala, 8));
    const std::int64_t clientes = n.clientes;
    t.regras["EMPRESA"] = texto([](std::int64_t i) { return std::string(empresaDe(i)); });
    t.regras["CLIENTE"] = inteiro([clientes](std::int64_t i) { return i % clientes + 1; });
    t.regras["SEQUENCIA"] = inteiro([clientes](std::int64_t i) { return i / clientes + 1; });
    t.regras["DATA_AUTORIZACAO"] = mudanca(ctx, true, true);
    return t;
}

PlanoTabela planoCliForRegra(double s, const Tamanhos& n) {
    PlanoTabela t = comLinhas(std::min(escalar(800, s, 8), n.clientes));
    const std::int64_t regras = n.regras;
    t.regras["CLIENTE"] = inteiro([](std::int64_t i) { return i + 1; });
    t.regras["REGRA"] = inteiro([regras](std::int64_t i) { return i % regras + 1; });
    return t;
}

// Customers and suppliers: one code space shared by the customer tables.
void planejarClientes(std::map<std::string, PlanoTabela>& p, const Contexto& ctx,
                      const Tamanhos& n) {
    p["TBUNICLIFOR"] = planoCliFor(ctx, n);
    p["TBUNICLIFORDADOS"] = planoCliForDados(ctx, n);
    p["TBUNIPFISICA"] = comLinhas((n.clientes + 1) / 2);
    p["TBUNIPFISICA"].regras["CODIGO"] = inteiro([](std::int64_t i) { return 2 * i + 1; });
    p["TBUNIPJURIDICA"] = comLinhas(n.clientes / 2);
    p["TBUNIPJURIDICA"].regras["CODIGO"] = inteiro([](std::int64_t i) { return 2 * i + 2; });
    p["TBUNICLIFORCREDITO"] = planoCredito(ctx, n);
    p["TBUNICLIFORREGRACOMERCIAL"] = planoCliForRegra(ctx.escala, n);
}

PlanoTabela planoProdutos(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.produtos);
    t.regras["CODIGO_INT"] = inteiro([](std::int64_t i) { return i + 1; });
    t.regras["IDPRODUTO"] = inteiro([](std::int64_t i) { return 500000 + 3 * i; });
    t.regras["EMPRESA"] = texto([](std::int64_t i) { return empresaProduto(i + 1); });
    t.regras["DATA_CADASTRO"] = mudanca(ctx, false, true);
    return t;
}

PlanoTabela planoHistoricoProdutos(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(escalar(4500, ctx.escala, 12));
    const std::int64_t produtos = n.produtos;
    t.regras["ID"] = inteiro([](std::int64_t i) { return i + 1; });
    t.regras["CODIGO_INT"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    // the first round belongs to the product's company, later rounds to either company
    t.regras["EMPRESA"] = texto([produtos](std::int64_t i) {
        return i < produtos ? empresaProduto(i + 1) : std::string(empresaDe(i / produtos));
    });
    t.regras["DATAHORA"] = mudanca(ctx, true, false);
    return t;
}

PlanoTabela planoAlmoxarifados(double s, const Tamanhos& n) {
    PlanoTabela t = comLinhas(escalar(4500, s, 12));
    const std::int64_t produtos = n.produtos;
    t.regras["PRODUTO"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    t.regras["ALMOX"] = inteiro([produtos](std::int64_t i) { return i / produtos + 1; });
    t.regras["EMPRESA"] =
        texto([produtos](std::int64_t i) { return empresaProduto(i % produtos + 1); });
    t.regras["COR"] =
        texto([](std::int64_t i) { return i % 4 == 0 ? std::string() : codigoTexto(i % 4, 4); });
    t.regras["TAMANHO"] =
        texto([](std::int64_t i) { return std::string(kTamanhos[static_cast<size_t>(i % 5)]); });
    return t;
}

PlanoTabela planoFornecedoresProduto(double s, const Tamanhos& n) {
    PlanoTabela t = comLinhas(std::min(escalar(2500, s, 8), n.produtos * n.fornecedores));
    const std::int64_t produtos = n.produtos;
    const std::int64_t fornecedores = n.fornecedores;
    t.regras["PRODUTO"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    t.regras["FORNECEDOR"] = inteiro([produtos, fornecedores](std::int64_t i) {
        return (i % produtos + i / produtos) % fornecedores * 10 + 1;
    });
    return t;
}

// Products, their change history and stock locations.
void planejarProdutos(std::map<std::string, PlanoTabela>& p, const Contexto& ctx,
                      const Tamanhos& n) {
    p["TBESTPRODUTO"] = planoProdutos(ctx, n);
    p["TBESTPRODUTODADOSANT"] = planoHistoricoProdutos(ctx, n);
    p["TBESTPRODUTO_ALMOX"] = planoAlmoxarifados(ctx.escala, n);
    p["TBESTFOR_PROD"] = planoFornecedoresProduto(ctx.escala, n);
}

PlanoTabela planoItensPreco(const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.itensPreco);
    const std::int64_t produtos = n.produtos;
    t.regras["PRODUTO"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    t.regras["TABELA"] = inteiro([produtos](std::int64_t i) { return i / produtos + 1; });
    t.regras["ID_TABPRECOVALORES"] = inteiro([](std::int64_t i) { return i + 1; });
    return t;
}

PlanoTabela planoPrecosAlterados(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(escalar(1500, ctx.escala, 8));
    const std::int64_t itensPreco = n.itensPreco;
    t.regras["ID"] = inteiro([](std::int64_t i) { return i + 1; });
    t.regras["ID_PRECOVALORESALTERADO"] =
        inteiro([itensPreco](std::int64_t i) { return (i * 13) % itensPreco + 1; });
    t.regras["DATA_ALTERACAO"] = mudanca(ctx, true, false);
    return t;
}

// Prices: item -> values (one to one), values -> trail of changes.
void planejarPrecos(std::map<std::string, PlanoTabela>& p, const Contexto& ctx, const Tamanhos& n) {
    p["TBESTITENSTABELAPRECO"] = planoItensPreco(n);
    p["TBESTITENSTABELAPRECOVALORES"] = comLinhas(n.itensPreco);
    p["TBESTITENSTABELAPRECOVALORES"].regras["ID_TABPRECOVALORES"] =
        inteiro([](std::int64_t i) { return i + 1; });
    p["TBESTITENSTABELAPRECOVALORESALTERADO"] = planoPrecosAlterados(ctx, n);
}

// The key shared by an invoice's header and its items: `porNota` rows per invoice.
void regrasChaveEntrada(PlanoTabela& t, std::int64_t porNota, std::int64_t fornecedores) {
    t.regras["EMPRESA"] =
        texto([porNota](std::int64_t i) { return std::string(empresaDe(i / porNota)); });
    t.regras["FORNECEDOR"] = inteiro([fornecedores, porNota](std::int64_t i) {
        return (i / porNota * 3) % fornecedores * 10 + 1;
    });
    t.regras["SERIE"] =
        texto([porNota](std::int64_t i) { return std::string(i / porNota % 7 ? "1" : "U"); });
    t.regras["NUMERO_NF"] = inteiro([porNota](std::int64_t i) { return 1000 + i / porNota; });
}

void statusEntrada(Linha& l, Valor& v) {
    const char* st = kStatusEntrada[static_cast<size_t>((l.i + l.variante) % 10)];
    if (st)
        v.definir(std::string_view(st));
    else
        v.nulo();
}

PlanoTabela planoEntradas(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.entradas);
    regrasChaveEntrada(t, 1, n.fornecedores);
    t.regras["DATA_DIGITACAO"] = mudanca(ctx, false, true);
    t.regras["STATUS"] = statusEntrada;
    return t;
}

PlanoTabela planoItensEntrada(const Tamanhos& n) {
    PlanoTabela t = comLinhas(n.entradas * kItensPorEntrada);
    regrasChaveEntrada(t, kItensPorEntrada, n.fornecedores);
    t.regras["ITEM"] = inteiro([](std::int64_t i) { return i % 3 + 1; });
    return t;
}

// The clean-up tables: rows of both companies, so that emptying one company shows.
void planejarLimpezas(std::map<std::string, PlanoTabela>& p, double s) {
    for (const char* nome :
         {"TBESTLIGCONDICAO", "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
          "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM"})
        p[nome] = comLinhas(escalar(60, s, 6));
}

} // namespace

std::map<std::string, PlanoTabela> montarPlanos(const Contexto& ctx) {
    const Tamanhos n = medirTabelas(ctx.escala);
    std::map<std::string, PlanoTabela> p;
    p["TBGEREMPRESA"] = planoEmpresas(ctx);
    p["TBGERSCRIPT"] = planoScripts(ctx);
    // Users, programs and access rights of the ERP.
    p["TBGERSENHA"] = planoSenhas(n);
    p["TBGERSENHA_NIVEL"] = comLinhas(5);
    p["TBGERPROGRAMAS"] = planoProgramas();
    p["TBGERACESSO"] = planoAcessos(n);
    planejarCadastros(p, ctx.escala, n);
    planejarClientes(p, ctx, n);
    planejarProdutos(p, ctx, n);
    planejarPrecos(p, ctx, n);
    // Inbound invoices: headers of both companies with every kind of status, three items each.
    p["TBESTENTRADA"] = planoEntradas(ctx, n);
    p["TBESTITENSENTRADA"] = planoItensEntrada(n);
    planejarLimpezas(p, ctx.escala);
    // Nothing to generate: the audit trail and the login options start empty.
    p["TBGERLOGAUDITORIA"] = comLinhas(0);
    p["ZUK_OPCOES_LOGIN"] = comLinhas(0);
    return p;
}

} // namespace zuk::demo
