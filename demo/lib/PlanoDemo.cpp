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

} // namespace

std::map<std::string, PlanoTabela> montarPlanos(const Contexto& ctx) {
    const double s = ctx.escala;
    // Sizes of the large tables, and of the registers they point at.
    const std::int64_t clientes = escalar(5000, s, 20);
    const std::int64_t fornecedores = (clientes + 9) / 10; // every tenth customer supplies
    const std::int64_t produtos = escalar(3500, s, 10);
    const std::int64_t tabelasPreco = escalar(10, s, 4);
    const std::int64_t itensPreco = std::min(escalar(5000, s, 12), produtos * tabelasPreco);
    const std::int64_t entradas = escalar(1000, s, 20);
    const std::int64_t itensPorEntrada = 3;
    const std::int64_t regras = escalar(kLinhasCadastroPorEscala, s, kMinimoLinhas);
    const std::int64_t usuarios = static_cast<std::int64_t>(kUsuariosErp.size());

    std::map<std::string, PlanoTabela> p;
    auto usuario = [](std::int64_t k) {
        return std::string(kUsuariosErp[static_cast<size_t>(k % 8)]);
    };

    // Installation facts: the same in both databases.
    {
        auto& t = p["TBGEREMPRESA"];
        t.linhas = 2;
        t.identica = true;
        t.regras["CODIGO"] = texto([](std::int64_t i) { return std::string(kEmpresas[i]); });
        t.regras["CGC"] = texto([](std::int64_t i) { return std::string(kCgcEmpresas[i]); });
        t.regras["RAZAO_SOCIAL"] = texto([](std::int64_t i) {
            return std::string(i ? "Comércio D'Ávila Ltda – Filial" : "Comércio D'Ávila Ltda");
        });
        t.regras["FANTASIA"] = texto(
            [](std::int64_t i) { return std::string(i ? "Loja \"Centro\"" : "Loja Matriz"); });
        t.regras["UF"] = fixo("SP");
        t.regras["DATA_ABERTURA"] = dataRelativa(ctx, 3650);
    }
    {
        auto& t = p["TBGERSCRIPT"];
        t.linhas = static_cast<std::int64_t>(std::size(kScripts));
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
    }

    // Users, programs and access rights of the ERP (none of the system's own).
    {
        auto& t = p["TBGERSENHA"];
        t.linhas = usuarios;
        t.extras = false;
        t.regras["NOME"] = texto(usuario);
        t.regras["NIVEL"] = inteiro([](std::int64_t i) { return i % 5 + 1; });
        t.regras["NOMECOMPLETO"] = texto([](std::int64_t i) {
            static constexpr std::array<std::string_view, 8> kCompletos = {
                "Administrador do Sistema",
                "Maria da Conceição",
                "João D'Ávila",
                "Caixa \"Frente\" 01",
                "Gerente Comercial",
                "Almoxarifado Central",
                "Financeiro – Contas",
                "Operador sem acesso ao replicador"};
            return std::string(kCompletos[i]);
        });
        t.regras["SENHA"] = texto([](std::int64_t i) {
            const std::string nome(kUsuariosErp[i]);
            return nome == kUsuarioSemAcesso ? md5Hex(kSenhaUsuarioSemAcesso)
                                             : md5Hex("senha" + nome);
        });
        t.regras["ACESSO"] = inteiro([](std::int64_t) { return 1; });
        t.regras["STATUS"] = fixo("A");
        t.regras["EMPRESA_PADRAO"] =
            texto([](std::int64_t i) { return std::string(empresaDe(i / 4)); });
        t.regras["GRUPO"] = inteiro([](std::int64_t i) { return i % kMinimoLinhas + 1; });
    }
    p["TBGERSENHA_NIVEL"].linhas = 5;
    {
        auto& t = p["TBGERPROGRAMAS"];
        t.linhas = 30;
        t.regras["PROGRAMA"] = texto(programa);
        t.regras["SISTEMA"] = texto(
            [](std::int64_t i) { return std::string(kSistemas[static_cast<size_t>(i % 6)]); });
        t.regras["TIPO"] = fixo("E");
        t.regras["LIMITE_DIAS"] = inteiro([](std::int64_t i) { return i % 3 ? 32000 : 30; });
    }
    {
        auto& t = p["TBGERACESSO"];
        t.linhas = usuarios * 10;
        t.extras = false;
        t.regras["USUARIO"] = texto([usuario](std::int64_t i) { return usuario(i / 10); });
        t.regras["PROGRAMA"] = texto([](std::int64_t i) { return programa((i % 10) * 3); });
        t.regras["SISTEMA"] = texto([](std::int64_t i) {
            return std::string(kSistemas[static_cast<size_t>((i % 10) * 3 % 6)]);
        });
        t.regras["EMPRESA"] = texto([](std::int64_t i) { return std::string(empresaDe(i / 5)); });
        t.regras["USUARIO_LIBEROU"] = fixo("ADMIN");
    }

    // Registers with a natural key.
    {
        auto& t = p["TBGERESTADO"];
        t.linhas = 27;
        t.extras = false;
        t.regras["UF"] = texto([](std::int64_t i) { return std::string(textos::kUfs[i]); });
        t.regras["NOME"] = texto([](std::int64_t i) { return std::string(textos::kNomesUfs[i]); });
        t.regras["CODIGO_IBGE"] = inteiro([](std::int64_t i) { return 11 + i * 2; });
    }
    for (const char* nome : {"TBESTREGRAICMSVENDAESTADO", "TBESTLIGIMPOSTO"}) {
        auto& t = p[nome];
        t.linhas = escalar(54, s, kMinimoLinhas);
        t.regras[std::string(nome) == "TBESTLIGIMPOSTO" ? "IMPOSTO" : "REGRA"] =
            inteiro([](std::int64_t i) { return i / 27 + 1; });
        t.regras["UF"] = texto([](std::int64_t i) { return std::string(textos::kUfs[i % 27]); });
    }
    p["TBGERCIDADE"].linhas = escalar(200, s, kMinimoLinhas);
    p["TBGERCIDADE"].regras["UF"] =
        texto([](std::int64_t i) { return std::string(textos::kUfs[(i * 5) % 27]); });
    p["TBASTVEICULO"].regras["PLACA"] = texto([](std::int64_t i) {
        std::string placa;
        placa += static_cast<char>('A' + i % 26);
        placa += static_cast<char>('A' + i / 26 % 26);
        placa += static_cast<char>('A' + i / 676 % 26);
        placa += '-';
        anexarNumero(placa, i % 10000, 4);
        return placa;
    });
    p["TBESTTABELAPRECO"].linhas = tabelasPreco;
    p["TBVENREGRACOMERCIAL"].linhas = regras;
    p["TBESTTIPOCOMISSIONADO"].linhas = 5;

    // Customers and suppliers: one code space shared by the customer tables.
    {
        auto& t = p["TBUNICLIFOR"];
        t.linhas = clientes;
        t.regras["CODIGO"] = inteiro([](std::int64_t i) { return i + 1; });
        // by fives, so the company does not follow the parity that splits people from firms
        t.regras["EMPRESA"] =
            texto([](std::int64_t i) { return std::string(i % 5 < 3 ? "001" : "002"); });
        t.regras["TIPO"] = texto([](std::int64_t i) {
            return std::string(i % 10 == 0 ? "F" : (i % 10 == 5 ? "A" : "C"));
        });
        t.regras["DATA_ALTERACAO"] = mudanca(ctx, true, true);
    }
    {
        auto& t = p["TBUNICLIFORDADOS"];
        t.linhas = clientes;
        t.regras["CODIGO"] = inteiro([](std::int64_t i) { return i + 1; });
        t.regras["DATA_CADASTRO"] = [&ctx](Linha& l, Valor& v) {
            // registered in another order than changed
            Linha outra{l.i * 13 + 5, l.variante, l.rng};
            dataMudanca(ctx, outra, v, true, true);
            l.rng = outra.rng;
        };
    }
    p["TBUNIPFISICA"].linhas = (clientes + 1) / 2;
    p["TBUNIPFISICA"].regras["CODIGO"] = inteiro([](std::int64_t i) { return 2 * i + 1; });
    p["TBUNIPJURIDICA"].linhas = clientes / 2;
    p["TBUNIPJURIDICA"].regras["CODIGO"] = inteiro([](std::int64_t i) { return 2 * i + 2; });
    {
        auto& t = p["TBUNICLIFORCREDITO"];
        t.linhas = escalar(1000, s, 8);
        t.regras["EMPRESA"] = texto([](std::int64_t i) { return std::string(empresaDe(i)); });
        t.regras["CLIENTE"] = inteiro([clientes](std::int64_t i) { return i % clientes + 1; });
        t.regras["SEQUENCIA"] = inteiro([clientes](std::int64_t i) { return i / clientes + 1; });
        t.regras["DATA_AUTORIZACAO"] = mudanca(ctx, true, true);
    }
    {
        auto& t = p["TBUNICLIFORREGRACOMERCIAL"];
        t.linhas = std::min(escalar(800, s, 8), clientes);
        t.regras["CLIENTE"] = inteiro([](std::int64_t i) { return i + 1; });
        t.regras["REGRA"] = inteiro([regras](std::int64_t i) { return i % regras + 1; });
    }

    // Products, their change history and stock locations.
    auto empresaProduto = [](std::int64_t codigo) {
        return std::string(codigo % 3 == 0 ? "002" : "001");
    };
    {
        auto& t = p["TBESTPRODUTO"];
        t.linhas = produtos;
        t.regras["CODIGO_INT"] = inteiro([](std::int64_t i) { return i + 1; });
        t.regras["IDPRODUTO"] = inteiro([](std::int64_t i) { return 500000 + 3 * i; });
        t.regras["EMPRESA"] =
            texto([empresaProduto](std::int64_t i) { return empresaProduto(i + 1); });
        t.regras["DATA_CADASTRO"] = mudanca(ctx, false, true);
    }
    {
        auto& t = p["TBESTPRODUTODADOSANT"];
        t.linhas = escalar(4500, s, 12);
        t.regras["ID"] = inteiro([](std::int64_t i) { return i + 1; });
        t.regras["CODIGO_INT"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
        // the first round belongs to the product's company, later rounds to either company
        t.regras["EMPRESA"] = texto([produtos, empresaProduto](std::int64_t i) {
            return i < produtos ? empresaProduto(i + 1) : std::string(empresaDe(i / produtos));
        });
        t.regras["DATAHORA"] = mudanca(ctx, true, false);
    }
    {
        auto& t = p["TBESTPRODUTO_ALMOX"];
        t.linhas = escalar(4500, s, 12);
        t.regras["PRODUTO"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
        t.regras["ALMOX"] = inteiro([produtos](std::int64_t i) { return i / produtos + 1; });
        t.regras["EMPRESA"] = texto([produtos, empresaProduto](std::int64_t i) {
            return empresaProduto(i % produtos + 1);
        });
        t.regras["COR"] = texto(
            [](std::int64_t i) { return i % 4 == 0 ? std::string() : codigoTexto(i % 4, 4); });
        t.regras["TAMANHO"] = texto(
            [](std::int64_t i) { return std::string(kTamanhos[static_cast<size_t>(i % 5)]); });
    }
    {
        auto& t = p["TBESTFOR_PROD"];
        t.linhas = std::min(escalar(2500, s, 8), produtos * fornecedores);
        t.regras["PRODUTO"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
        t.regras["FORNECEDOR"] = inteiro([produtos, fornecedores](std::int64_t i) {
            return (i % produtos + i / produtos) % fornecedores * 10 + 1;
        });
    }

    // Prices: item -> values (one to one), values -> trail of changes.
    {
        auto& t = p["TBESTITENSTABELAPRECO"];
        t.linhas = itensPreco;
        t.regras["PRODUTO"] = inteiro([produtos](std::int64_t i) { return i % produtos + 1; });
        t.regras["TABELA"] = inteiro([produtos](std::int64_t i) { return i / produtos + 1; });
        t.regras["ID_TABPRECOVALORES"] = inteiro([](std::int64_t i) { return i + 1; });
    }
    {
        auto& t = p["TBESTITENSTABELAPRECOVALORES"];
        t.linhas = itensPreco;
        t.regras["ID_TABPRECOVALORES"] = inteiro([](std::int64_t i) { return i + 1; });
    }
    {
        auto& t = p["TBESTITENSTABELAPRECOVALORESALTERADO"];
        t.linhas = escalar(1500, s, 8);
        t.regras["ID"] = inteiro([](std::int64_t i) { return i + 1; });
        t.regras["ID_PRECOVALORESALTERADO"] =
            inteiro([itensPreco](std::int64_t i) { return (i * 13) % itensPreco + 1; });
        t.regras["DATA_ALTERACAO"] = mudanca(ctx, true, false);
    }

    // Inbound invoices: headers of both companies with every kind of status, three items each.
    auto chaveEntrada = [fornecedores](PlanoTabela& t, std::int64_t porNota) {
        t.regras["EMPRESA"] =
            texto([porNota](std::int64_t i) { return std::string(empresaDe(i / porNota)); });
        t.regras["FORNECEDOR"] = inteiro([fornecedores, porNota](std::int64_t i) {
            return (i / porNota * 3) % fornecedores * 10 + 1;
        });
        t.regras["SERIE"] =
            texto([porNota](std::int64_t i) { return std::string(i / porNota % 7 ? "1" : "U"); });
        t.regras["NUMERO_NF"] = inteiro([porNota](std::int64_t i) { return 1000 + i / porNota; });
    };
    {
        auto& t = p["TBESTENTRADA"];
        t.linhas = entradas;
        chaveEntrada(t, 1);
        t.regras["DATA_DIGITACAO"] = mudanca(ctx, false, true);
        t.regras["STATUS"] = [](Linha& l, Valor& v) {
            // mostly closed ('C'); open, pending, cancelled and unknown as well
            static constexpr std::array<const char*, 10> kStatus = {"C", "C", "A", "C",     "P",
                                                                    "C", "X", "C", nullptr, "C"};
            const char* st = kStatus[static_cast<size_t>((l.i + l.variante) % 10)];
            if (st)
                v.definir(std::string_view(st));
            else
                v.nulo();
        };
    }
    {
        auto& t = p["TBESTITENSENTRADA"];
        t.linhas = entradas * itensPorEntrada;
        chaveEntrada(t, itensPorEntrada);
        t.regras["ITEM"] = inteiro([](std::int64_t i) { return i % 3 + 1; });
    }

    // The clean-up tables: rows of both companies, so that emptying one company shows.
    for (const char* nome :
         {"TBESTLIGCONDICAO", "TBVENREGRACOMERCIALALM", "TBVENREGRACOMERCIALCPG",
          "TBVENREGRACOMERCIALNAT", "TBVENREGRACOMERCIALTAB", "TBVENREGRACOMERCIALCOM"})
        p[nome].linhas = escalar(60, s, 6);

    // Nothing to generate: the audit trail and the login options start empty.
    p["TBGERLOGAUDITORIA"].linhas = 0;
    p["ZUK_OPCOES_LOGIN"].linhas = 0;
    return p;
}

} // namespace zuk::demo
