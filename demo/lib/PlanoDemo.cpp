/*
 * Builds, for each table of the demo databases, a plan: a row count plus per-column generators
 * that derive each value from the row index, a per-row random source and a variant, with dates
 * counted back from the context's day. MedirTabelas derives the large table sizes from the scale
 * once, and the helpers take those sizes so that key columns fall inside the ranges of the tables
 * they refer to, such as supplier codes landing on customer rows typed "F". DataMudanca spreads
 * change dates over fixed age strata and leaves a share NULL. Several generators hold a reference
 * to the Contexto, so it has to outlive the map MontarPlanos returns.
 */
#include "PlanoDemo.h"

#include "DadosDemo.h"
#include "Formatos.h"
#include "TextosDemo.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zuk::demo {

std::int64_t Escalar(double base, double escala, std::int64_t minimo) {
    return std::max<std::int64_t>(minimo, std::llround(base * escala));
}

// Picks the company by parity: even k gives kEmpresas[0], odd k gives kEmpresas[1]. Callers pass
// i, i / 4, i / 5 or i / porNota so that runs of rows share a company.
std::string_view EmpresaDe(std::int64_t k) {
    return kEmpresas[static_cast<size_t>(k % 2)];
}

namespace {

// Strata of age in days: upper bound of each stratum and its share in hundredths.
struct Estrato {
    // de and ate are the age bounds handed to rng.entre; parte is the stratum's share out of 100,
    // and the ten shares add up to 95.
    int de, ate, parte;
};
constexpr Estrato kEstratos[] = {{0, 0, 2},      {1, 1, 3},     {2, 3, 4},    {4, 7, 5},
                                 {8, 15, 6},     {16, 30, 8},   {31, 90, 12}, {91, 180, 14},
                                 {181, 365, 20}, {366, 729, 21}}; // + 5 without a date

} // namespace

// Writes hoje minus an age in days as text, optionally followed by a time of day. The stratum
// depends only on the row index; the exact age inside it comes from the row's random source.
void DataMudanca(const Contexto& ctx, Linha& l, Valor& v, bool comHora, bool anulavel) {
    // (7i + 3) mod 100 visits every residue once per hundred rows, away from the parity that
    // picks the company, so both companies get rows in every stratum.
    int r = static_cast<int>((l.i * 7 + 3) % 100);
    const Estrato* e = nullptr;
    for (const auto& est : kEstratos) {
        if (r < est.parte) {
            e = &est;
            break;
        }
        // Example: i = 1 gives r = 10; subtracting 2, 3 and 4 leaves 1, which is below 5, so the
        // row ages 4 to 7 days.
        r -= est.parte;
    }
    // r from 95 to 99 matches no stratum: such rows become NULL when the column allows it,
    // otherwise they join the oldest stratum, which then holds 26 hundredths.
    if (!e) {
        if (anulavel) {
            v.nulo();
            return;
        }
        e = &kEstratos[std::size(kEstratos) - 1];
    }
    std::int64_t idade = l.rng.entre(e->de, e->ate);
    // Variant 1 pushes the date a further 20 to 300 days back.
    if (l.variante == 1)
        idade += l.rng.entre(20, 300);
    auto& s = v.textoNovo();
    AnexarData(s, ctx.hoje - idade);
    if (comHora) {
        s += ' ';
        // The bounds 25200 and 71999 seconds correspond to 07:00:00 and 19:59:59.
        AnexarHora(s, static_cast<int>(l.rng.entre(7 * 3600, 20 * 3600 - 1)));
    }
}

namespace {

// Inteiro, Texto and Fixo adapt a function of the row index, or a constant, to the Gerador
// signature; they ignore the random source and the variant, so these columns come out the same in
// every variant.
Gerador Inteiro(std::function<std::int64_t(std::int64_t)> f) {
    return [f = std::move(f)](Linha& l, Valor& v) { v.definir(f(l.i)); };
}
Gerador Texto(std::function<std::string(std::int64_t)> f) {
    return [f = std::move(f)](Linha& l, Valor& v) { v.definir(f(l.i)); };
}
Gerador Fixo(std::string t) {
    return [t = std::move(t)](Linha&, Valor& v) { v.definir(t); };
}
// Captures ctx by reference: the Contexto has to stay alive as long as the generator is used.
Gerador Mudanca(const Contexto& ctx, bool comHora, bool anulavel) {
    return [&ctx, comHora, anulavel](Linha& l, Valor& v) {
        DataMudanca(ctx, l, v, comHora, anulavel);
    };
}
// hora is kept as a pointer and appended after a space when not null, so it has to point to text
// that outlives the generator.
Gerador DataRelativa(const Contexto& ctx, std::int64_t diasAtras, const char* hora = nullptr) {
    return [&ctx, diasAtras, hora](Linha&, Valor& v) {
        auto& s = v.textoNovo();
        AnexarData(s, ctx.hoje - diasAtras);
        if (hora) {
            s += ' ';
            s += hora;
        }
    };
}

// Returns the MD5 digest of senha as lowercase hexadecimal text, the form stored in SENHA.
std::string Md5Hex(std::string_view senha) {
    return QCryptographicHash::hash(QByteArray(senha.data(), static_cast<qsizetype>(senha.size())),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

std::string CodigoTexto(std::int64_t k, int largura) {
    std::string s;
    AnexarNumero(s, k, largura);
    return s;
}

constexpr std::array<std::string_view, 6> kSistemas = {"EST", "VEN", "REC", "PAG", "CTB", "GER"};
constexpr std::array<std::string_view, 5> kTamanhos = {"U", "P", "M", "G", "GG"};

// Example: k = 7 gives system "VEN", then 2 written at width 3, then "E". Codes k and k + 6 share
// a system and differ only in the number.
std::string Programa(std::int64_t k) {
    return std::string(kSistemas[static_cast<size_t>(k % 6)]) + CodigoTexto(k / 6 + 1, 3) + "E";
}

// One TBGERSCRIPT row; diasAtras and hora together give the execution timestamp.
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

// Entry i is the full name of user row i in TBGERSENHA; the entries carry apostrophes, quotes, an
// en dash and accents.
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

// PlanoItensEntrada numbers items with a literal i % 3 + 1 next to this constant, so the two agree
// while this stays 3.
constexpr std::int64_t kItensPorEntrada = 3;

// Sizes of the large tables, and of the registers they point at.
struct Tamanhos {
    std::int64_t clientes, fornecedores, produtos, tabelasPreco, itensPreco, entradas, regras,
        usuarios;
};

// At scale 1: 5000 customers, 500 suppliers, 3500 products, 10 price tables, min(5000, 35000) =
// 5000 price items and 1000 invoices. At scale 0.001 the minimums give 20, 2, 10, 4, min(12, 40) =
// 12 and 20.
Tamanhos MedirTabelas(double s) {
    Tamanhos n{};
    n.clientes = Escalar(5000, s, 20);
    // Supplier codes are built as k * 10 + 1 with k below this count, which is the code of
    // customer row 10k, typed "F" in PlanoCliFor, and never exceeds the customer count. Example:
    // 21 customers give 3 suppliers, codes 1, 11 and 21.
    n.fornecedores = (n.clientes + 9) / 10; // every tenth customer supplies
    n.produtos = Escalar(3500, s, 10);
    n.tabelasPreco = Escalar(10, s, 4);
    // The cap keeps the table number in PlanoItensPreco, i / produtos + 1, within the price
    // tables, so no product and table pair repeats.
    n.itensPreco = std::min(Escalar(5000, s, 12), n.produtos * n.tabelasPreco);
    n.entradas = Escalar(1000, s, 20);
    n.regras = Escalar(kLinhasCadastroPorEscala, s, kMinimoLinhas);
    n.usuarios = static_cast<std::int64_t>(kUsuariosErp.size());
    return n;
}

// Sets only the row count; every other field keeps PlanoTabela's defaults.
PlanoTabela ComLinhas(std::int64_t linhas) {
    PlanoTabela t;
    t.linhas = linhas;
    return t;
}

std::string UsuarioErp(std::int64_t k) {
    return std::string(kUsuariosErp[static_cast<size_t>(k % 8)]);
}

// Example: codes 3 and 6 go to "002", codes 1, 2, 4 and 5 to "001". Products, stock rows and the
// first history round all use this, so a product keeps its company.
std::string EmpresaProduto(std::int64_t codigo) {
    return std::string(codigo % 3 == 0 ? "002" : "001");
}

// Installation facts: the same in both databases.
PlanoTabela PlanoEmpresas(const Contexto& ctx) {
    // Two rows, indexed 0 and 1 into kEmpresas and kCgcEmpresas.
    PlanoTabela t = ComLinhas(2);
    t.identica = true;
    t.regras["CODIGO"] = Texto([](std::int64_t i) { return std::string(kEmpresas[i]); });
    t.regras["CGC"] = Texto([](std::int64_t i) { return std::string(kCgcEmpresas[i]); });
    t.regras["RAZAO_SOCIAL"] = Texto([](std::int64_t i) {
        return std::string(i ? "Comércio D'Ávila Ltda – Filial" : "Comércio D'Ávila Ltda");
    });
    t.regras["FANTASIA"] =
        Texto([](std::int64_t i) { return std::string(i ? "Loja \"Centro\"" : "Loja Matriz"); });
    t.regras["UF"] = Fixo("SP");
    t.regras["DATA_ABERTURA"] = DataRelativa(ctx, 3650);
    return t;
}

PlanoTabela PlanoScripts(const Contexto& ctx) {
    // Nine rows, row i taken from kScripts[i] in array order, not sorted by id or date.
    PlanoTabela t = ComLinhas(static_cast<std::int64_t>(std::size(kScripts)));
    t.identica = true;
    t.regras["ID"] = Inteiro([](std::int64_t i) { return kScripts[i].id; });
    t.regras["VERSAO_APLICATIVO"] =
        Texto([](std::int64_t i) { return std::string(kScripts[i].versao); });
    t.regras["TIPO_SCRIPT"] = Inteiro([](std::int64_t i) { return kScripts[i].tipo; });
    // No random draw: the timestamp depends only on the row and ctx.hoje.
    t.regras["DATA_EXECUCAO"] = [&ctx](Linha& l, Valor& v) {
        auto& str = v.textoNovo();
        AnexarData(str, ctx.hoje - kScripts[l.i].diasAtras);
        str += ' ';
        str += kScripts[l.i].hora;
    };
    t.regras["NOME_SCRIPT"] = Texto([](std::int64_t i) {
        return "script_" + std::string(kScripts[i].versao) + "_" +
               std::to_string(kScripts[i].tipo) + ".sql";
    });
    t.regras["RESULTADO"] = Fixo("S");
    return t;
}

// The ERP's users (none of the system's own).
PlanoTabela PlanoSenhas(const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.usuarios);
    t.extras = false;
    t.regras["NOME"] = Texto(UsuarioErp);
    // Levels 1 to 5, one for each of the five rows planned for TBGERSENHA_NIVEL.
    t.regras["NIVEL"] = Inteiro([](std::int64_t i) { return i % 5 + 1; });
    t.regras["NOMECOMPLETO"] =
        Texto([](std::int64_t i) { return std::string(kNomesCompletos[i]); });
    // The hash is of "senha" followed by the user name, except for kUsuarioSemAcesso, whose hash
    // is of kSenhaUsuarioSemAcesso.
    t.regras["SENHA"] = Texto([](std::int64_t i) {
        const std::string nome(kUsuariosErp[i]);
        return nome == kUsuarioSemAcesso ? Md5Hex(kSenhaUsuarioSemAcesso) : Md5Hex("senha" + nome);
    });
    t.regras["ACESSO"] = Inteiro([](std::int64_t) { return 1; });
    t.regras["STATUS"] = Fixo("A");
    // i / 4 puts users 0 to 3 in the first company and 4 to 7 in the second.
    t.regras["EMPRESA_PADRAO"] =
        Texto([](std::int64_t i) { return std::string(EmpresaDe(i / 4)); });
    t.regras["GRUPO"] = Inteiro([](std::int64_t i) { return i % kMinimoLinhas + 1; });
    return t;
}

PlanoTabela PlanoProgramas() {
    // 30 programs: system i % 6 and number i / 6 + 1, so each of the six systems gets numbers 1 to
    // 5.
    PlanoTabela t = ComLinhas(30);
    t.regras["PROGRAMA"] = Texto(Programa);
    t.regras["SISTEMA"] =
        Texto([](std::int64_t i) { return std::string(kSistemas[static_cast<size_t>(i % 6)]); });
    t.regras["TIPO"] = Fixo("E");
    // Every third program (i % 3 == 0) has a 30-day limit, the rest 32000.
    t.regras["LIMITE_DIAS"] = Inteiro([](std::int64_t i) { return i % 3 ? 32000 : 30; });
    return t;
}

// Ten programs per user.
PlanoTabela PlanoAcessos(const Tamanhos& n) {
    // Row i is access number i % 10 of user i / 10.
    PlanoTabela t = ComLinhas(n.usuarios * 10);
    t.extras = false;
    t.regras["USUARIO"] = Texto([](std::int64_t i) { return UsuarioErp(i / 10); });
    // Program codes 0, 3, ..., 27 all lie within the 30 rows of TBGERPROGRAMAS.
    t.regras["PROGRAMA"] = Texto([](std::int64_t i) { return Programa((i % 10) * 3); });
    // (i % 10) * 3 % 6 is that program code modulo 6, the system Programa picks; it is always 0 or
    // 3, so EST or PAG.
    t.regras["SISTEMA"] = Texto([](std::int64_t i) {
        return std::string(kSistemas[static_cast<size_t>((i % 10) * 3 % 6)]);
    });
    // i / 5 gives each user's first five accesses one company and the next five the other.
    t.regras["EMPRESA"] = Texto([](std::int64_t i) { return std::string(EmpresaDe(i / 5)); });
    t.regras["USUARIO_LIBEROU"] = Fixo("ADMIN");
    return t;
}

PlanoTabela PlanoEstados() {
    PlanoTabela t = ComLinhas(27);
    t.extras = false;
    t.regras["UF"] = Texto([](std::int64_t i) { return std::string(textos::kUfs[i]); });
    t.regras["NOME"] = Texto([](std::int64_t i) { return std::string(textos::kNomesUfs[i]); });
    // States get odd codes from 11 to 63.
    t.regras["CODIGO_IBGE"] = Inteiro([](std::int64_t i) { return 11 + i * 2; });
    return t;
}

// A rule or tax per group of 27 rows, one row per state.
PlanoTabela PlanoPorEstado(double s, const std::string& colunaGrupo) {
    // At scale 1: 54 rows, groups 1 and 2, each listing the 27 states in kUfs order.
    PlanoTabela t = ComLinhas(Escalar(54, s, kMinimoLinhas));
    t.regras[colunaGrupo] = Inteiro([](std::int64_t i) { return i / 27 + 1; });
    t.regras["UF"] = Texto([](std::int64_t i) { return std::string(textos::kUfs[i % 27]); });
    return t;
}

PlanoTabela PlanoCidades(double s) {
    PlanoTabela t = ComLinhas(Escalar(200, s, kMinimoLinhas));
    // 5 and 27 share no factor, so any 27 consecutive cities visit every state once, in a shuffled
    // order.
    t.regras["UF"] = Texto([](std::int64_t i) { return std::string(textos::kUfs[(i * 5) % 27]); });
    return t;
}

// Three letters from i in base 26, lowest digit first, then i % 10000 at width 4. Example: i = 27
// gives letters B, B, A.
std::string Placa(std::int64_t i) {
    std::string s;
    s += static_cast<char>('A' + i % 26);
    s += static_cast<char>('A' + i / 26 % 26);
    s += static_cast<char>('A' + i / 676 % 26);
    s += '-';
    AnexarNumero(s, i % 10000, 4);
    return s;
}

// Registers with a natural key.
void PlanejarCadastros(std::map<std::string, PlanoTabela>& p, double s, const Tamanhos& n) {
    p["TBGERESTADO"] = PlanoEstados();
    p["TBESTREGRAICMSVENDAESTADO"] = PlanoPorEstado(s, "REGRA");
    p["TBESTLIGIMPOSTO"] = PlanoPorEstado(s, "IMPOSTO");
    p["TBGERCIDADE"] = PlanoCidades(s);
    // operator[] creates the entry with a default plan and only adds a PLACA rule, so the vehicle
    // count stays PlanoTabela's default.
    p["TBASTVEICULO"].regras["PLACA"] = Texto(Placa);
    p["TBESTTABELAPRECO"] = ComLinhas(n.tabelasPreco);
    p["TBVENREGRACOMERCIAL"] = ComLinhas(n.regras);
    p["TBESTTIPOCOMISSIONADO"] = ComLinhas(5);
}

PlanoTabela PlanoCliFor(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.clientes);
    // Codes 1 to clientes, shared by TBUNICLIFORDADOS, the person tables and the supplier codes.
    t.regras["CODIGO"] = Inteiro([](std::int64_t i) { return i + 1; });
    // by fives, so the company does not follow the parity that splits people from firms
    t.regras["EMPRESA"] =
        Texto([](std::int64_t i) { return std::string(i % 5 < 3 ? "001" : "002"); });
    // Rows 0, 10, 20 and so on are "F", rows 5, 15 and so on "A", the rest "C"; "F" and "A" rows
    // both have i % 5 == 0 and so company "001".
    t.regras["TIPO"] = Texto(
        [](std::int64_t i) { return std::string(i % 10 == 0 ? "F" : (i % 10 == 5 ? "A" : "C")); });
    t.regras["DATA_ALTERACAO"] = Mudanca(ctx, true, true);
    return t;
}

PlanoTabela PlanoCliForDados(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.clientes);
    t.regras["CODIGO"] = Inteiro([](std::int64_t i) { return i + 1; });
    // DataMudanca runs on index 13i + 5 with a copy of the random source, whose advanced state is
    // copied back into l. Example: row 0 uses index 5, r = 38, landing in the 31 to 90 day
    // stratum, while TBUNICLIFOR row 0 gets r = 3 and one day.
    t.regras["DATA_CADASTRO"] = [&ctx](Linha& l, Valor& v) {
        // registered in another order than changed
        Linha outra{l.i * 13 + 5, l.variante, l.rng};
        DataMudanca(ctx, outra, v, true, true);
        l.rng = outra.rng;
    };
    return t;
}

PlanoTabela PlanoCredito(const Contexto& ctx, const Tamanhos& n) {
    // Customer and sequence come from i % clientes and i / clientes, so each pair appears once; at
    // scale 1 all 1000 rows have sequence 1.
    PlanoTabela t = ComLinhas(Escalar(1000, ctx.escala, 8));
    const std::int64_t clientes = n.clientes;
    t.regras["EMPRESA"] = Texto([](std::int64_t i) { return std::string(EmpresaDe(i)); });
    t.regras["CLIENTE"] = Inteiro([clientes](std::int64_t i) { return i % clientes + 1; });
    t.regras["SEQUENCIA"] = Inteiro([clientes](std::int64_t i) { return i / clientes + 1; });
    t.regras["DATA_AUTORIZACAO"] = Mudanca(ctx, true, true);
    return t;
}

PlanoTabela PlanoCliForRegra(double s, const Tamanhos& n) {
    // Capped at the customer count so each customer, code i + 1, gets at most one rule; rules
    // cycle over 1 to n.regras, the rows of TBVENREGRACOMERCIAL.
    PlanoTabela t = ComLinhas(std::min(Escalar(800, s, 8), n.clientes));
    const std::int64_t regras = n.regras;
    t.regras["CLIENTE"] = Inteiro([](std::int64_t i) { return i + 1; });
    t.regras["REGRA"] = Inteiro([regras](std::int64_t i) { return i % regras + 1; });
    return t;
}

// Customers and suppliers: one code space shared by the customer tables.
void PlanejarClientes(std::map<std::string, PlanoTabela>& p, const Contexto& ctx,
                      const Tamanhos& n) {
    p["TBUNICLIFOR"] = PlanoCliFor(ctx, n);
    p["TBUNICLIFORDADOS"] = PlanoCliForDados(ctx, n);
    // Odd codes go to TBUNIPFISICA and even codes to TBUNIPJURIDICA, together covering 1 to
    // clientes once. Example: 5 customers give 1, 3, 5 and 2, 4.
    p["TBUNIPFISICA"] = ComLinhas((n.clientes + 1) / 2);
    p["TBUNIPFISICA"].regras["CODIGO"] = Inteiro([](std::int64_t i) { return 2 * i + 1; });
    p["TBUNIPJURIDICA"] = ComLinhas(n.clientes / 2);
    p["TBUNIPJURIDICA"].regras["CODIGO"] = Inteiro([](std::int64_t i) { return 2 * i + 2; });
    p["TBUNICLIFORCREDITO"] = PlanoCredito(ctx, n);
    p["TBUNICLIFORREGRACOMERCIAL"] = PlanoCliForRegra(ctx.escala, n);
}

PlanoTabela PlanoProdutos(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.produtos);
    t.regras["CODIGO_INT"] = Inteiro([](std::int64_t i) { return i + 1; });
    t.regras["IDPRODUTO"] = Inteiro([](std::int64_t i) { return 500000 + 3 * i; });
    t.regras["EMPRESA"] = Texto([](std::int64_t i) { return EmpresaProduto(i + 1); });
    t.regras["DATA_CADASTRO"] = Mudanca(ctx, false, true);
    return t;
}

PlanoTabela PlanoHistoricoProdutos(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(Escalar(4500, ctx.escala, 12));
    const std::int64_t produtos = n.produtos;
    t.regras["ID"] = Inteiro([](std::int64_t i) { return i + 1; });
    t.regras["CODIGO_INT"] = Inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    // the first round belongs to the product's company, later rounds to either company
    t.regras["EMPRESA"] = Texto([produtos](std::int64_t i) {
        // Example at scale 1: 4500 rows over 3500 products; rows 3500 to 4499 form round 1 and all
        // go to kEmpresas[1].
        return i < produtos ? EmpresaProduto(i + 1) : std::string(EmpresaDe(i / produtos));
    });
    // Not nullable, so the rows outside every stratum take the oldest one.
    t.regras["DATAHORA"] = Mudanca(ctx, true, false);
    return t;
}

PlanoTabela PlanoAlmoxarifados(double s, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(Escalar(4500, s, 12));
    const std::int64_t produtos = n.produtos;
    // Product and location come from i % produtos and i / produtos, so pairs are unique; the
    // company follows the product.
    t.regras["PRODUTO"] = Inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    t.regras["ALMOX"] = Inteiro([produtos](std::int64_t i) { return i / produtos + 1; });
    t.regras["EMPRESA"] =
        Texto([produtos](std::int64_t i) { return EmpresaProduto(i % produtos + 1); });
    t.regras["COR"] =
        Texto([](std::int64_t i) { return i % 4 == 0 ? std::string() : CodigoTexto(i % 4, 4); });
    t.regras["TAMANHO"] =
        Texto([](std::int64_t i) { return std::string(kTamanhos[static_cast<size_t>(i % 5)]); });
    return t;
}

PlanoTabela PlanoFornecedoresProduto(double s, const Tamanhos& n) {
    // Round r = i / produtos of product j = i % produtos gets supplier (j + r) % fornecedores; the
    // cap keeps r below fornecedores, so a product never gets the same supplier twice. Example: 10
    // products and 2 suppliers use codes 1 and 11.
    PlanoTabela t = ComLinhas(std::min(Escalar(2500, s, 8), n.produtos * n.fornecedores));
    const std::int64_t produtos = n.produtos;
    const std::int64_t fornecedores = n.fornecedores;
    t.regras["PRODUTO"] = Inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    t.regras["FORNECEDOR"] = Inteiro([produtos, fornecedores](std::int64_t i) {
        return (i % produtos + i / produtos) % fornecedores * 10 + 1;
    });
    return t;
}

// Products, their change history and stock locations.
void PlanejarProdutos(std::map<std::string, PlanoTabela>& p, const Contexto& ctx,
                      const Tamanhos& n) {
    p["TBESTPRODUTO"] = PlanoProdutos(ctx, n);
    p["TBESTPRODUTODADOSANT"] = PlanoHistoricoProdutos(ctx, n);
    p["TBESTPRODUTO_ALMOX"] = PlanoAlmoxarifados(ctx.escala, n);
    p["TBESTFOR_PROD"] = PlanoFornecedoresProduto(ctx.escala, n);
}

PlanoTabela PlanoItensPreco(const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.itensPreco);
    const std::int64_t produtos = n.produtos;
    t.regras["PRODUTO"] = Inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
    t.regras["TABELA"] = Inteiro([produtos](std::int64_t i) { return i / produtos + 1; });
    // Same rule and row count as TBESTITENSTABELAPRECOVALORES, which makes item and values one to
    // one.
    t.regras["ID_TABPRECOVALORES"] = Inteiro([](std::int64_t i) { return i + 1; });
    return t;
}

PlanoTabela PlanoPrecosAlterados(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(Escalar(1500, ctx.escala, 8));
    const std::int64_t itensPreco = n.itensPreco;
    t.regras["ID"] = Inteiro([](std::int64_t i) { return i + 1; });
    t.regras["ID_PRECOVALORESALTERADO"] =
        Inteiro([itensPreco](std::int64_t i) { return (i * 13) % itensPreco + 1; });
    t.regras["DATA_ALTERACAO"] = Mudanca(ctx, true, false);
    return t;
}

// Prices: item -> values (one to one), values -> trail of changes.
void PlanejarPrecos(std::map<std::string, PlanoTabela>& p, const Contexto& ctx, const Tamanhos& n) {
    p["TBESTITENSTABELAPRECO"] = PlanoItensPreco(n);
    p["TBESTITENSTABELAPRECOVALORES"] = ComLinhas(n.itensPreco);
    p["TBESTITENSTABELAPRECOVALORES"].regras["ID_TABPRECOVALORES"] =
        Inteiro([](std::int64_t i) { return i + 1; });
    p["TBESTITENSTABELAPRECOVALORESALTERADO"] = PlanoPrecosAlterados(ctx, n);
}

// The key shared by an invoice's header and its items: `porNota` rows per invoice.
void RegrasChaveEntrada(PlanoTabela& t, std::int64_t porNota, std::int64_t fornecedores) {
    // k = i / porNota is the invoice; headers pass 1 and items 3, so item rows 3k to 3k + 2 carry
    // header k's key. Example: item row 7 has k = 2, number 1002, series "1".
    t.regras["EMPRESA"] =
        Texto([porNota](std::int64_t i) { return std::string(EmpresaDe(i / porNota)); });
    t.regras["FORNECEDOR"] = Inteiro([fornecedores, porNota](std::int64_t i) {
        // 3k % fornecedores times 10 plus 1 is the code of a customer row typed "F".
        return (i / porNota * 3) % fornecedores * 10 + 1;
    });
    // Every seventh invoice, the first included, uses series "U".
    t.regras["SERIE"] =
        Texto([porNota](std::int64_t i) { return std::string(i / porNota % 7 ? "1" : "U"); });
    t.regras["NUMERO_NF"] = Inteiro([porNota](std::int64_t i) { return 1000 + i / porNota; });
}

void StatusEntrada(Linha& l, Valor& v) {
    // The variant shifts the position in the status list, so the same invoice can get another
    // status under another variant; six of ten slots are "C", and the nullptr slot writes NULL.
    const char* st = kStatusEntrada[static_cast<size_t>((l.i + l.variante) % 10)];
    if (st)
        v.definir(std::string_view(st));
    else
        v.nulo();
}

PlanoTabela PlanoEntradas(const Contexto& ctx, const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.entradas);
    RegrasChaveEntrada(t, 1, n.fornecedores);
    t.regras["DATA_DIGITACAO"] = Mudanca(ctx, false, true);
    t.regras["STATUS"] = StatusEntrada;
    return t;
}

PlanoTabela PlanoItensEntrada(const Tamanhos& n) {
    PlanoTabela t = ComLinhas(n.entradas * kItensPorEntrada);
    RegrasChaveEntrada(t, kItensPorEntrada, n.fornecedores);
    t.regras["ITEM"] = Inteiro([](std::int64_t i) { return i % 3 + 1; });
    return t;
}

// The clean-up tables: rows of both companies, so that emptying one company shows.
void PlanejarLimpezas(std::map<std::string, PlanoTabela>& p, double s) {
    // Six tables of Escalar(60, s, 6) rows, 60 at scale 1.
    for (const char* nome :
         {"TBESTLIGCONDICAO", "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
          "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM"})
        p[nome] = ComLinhas(Escalar(60, s, 6));
}

} // namespace

// Sizes are measured once and handed to every helper, so cross-table references agree; generators
// keep a reference to ctx, which has to outlive the returned map.
std::map<std::string, PlanoTabela> MontarPlanos(const Contexto& ctx) {
    const Tamanhos n = MedirTabelas(ctx.escala);
    std::map<std::string, PlanoTabela> p;
    p["TBGEREMPRESA"] = PlanoEmpresas(ctx);
    p["TBGERSCRIPT"] = PlanoScripts(ctx);
    // Users, programs and access rights of the ERP.
    p["TBGERSENHA"] = PlanoSenhas(n);
    // Five level rows, matching NIVEL 1 to 5 in TBGERSENHA.
    p["TBGERSENHA_NIVEL"] = ComLinhas(5);
    p["TBGERPROGRAMAS"] = PlanoProgramas();
    p["TBGERACESSO"] = PlanoAcessos(n);
    PlanejarCadastros(p, ctx.escala, n);
    PlanejarClientes(p, ctx, n);
    PlanejarProdutos(p, ctx, n);
    PlanejarPrecos(p, ctx, n);
    // Inbound invoices: headers of both companies with every kind of status, three items each.
    p["TBESTENTRADA"] = PlanoEntradas(ctx, n);
    p["TBESTITENSENTRADA"] = PlanoItensEntrada(n);
    PlanejarLimpezas(p, ctx.escala);
    // Nothing to generate: the audit trail and the login options start empty.
    p["TBGERLOGAUDITORIA"] = ComLinhas(0);
    p["ZUK_OPCOES_LOGIN"] = ComLinhas(0);
    return p;
}

} // namespace zuk::demo
