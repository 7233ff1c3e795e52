/*
 * Generates the demo pair of SQLite files, an origin and a contingency, from one schema and a
 * seed, so the same options give the same rows. For each table, GeradorTabela chooses one value
 * generator per column up front, from the plan's rules, a generic key scheme or the column's type
 * and name. It then runs them row by row on a random stream seeded by table, row index and
 * variant. The origin gets every row. The contingency keeps about 70 in 100, a quarter of those as
 * a changed variant, plus extra rows, then its triggers.
 */
#include "GeradorDemo.h"

#include "BancoSqlite.h"
#include "DadosDemo.h"
#include "EsquemaSql.h"
#include "Formatos.h"
#include "PlanoDemo.h"
#include "TextosDemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cmath>
#include <stdexcept>

namespace zuk::demo {

namespace {

// The declared SQL types the generator can fill; TipoDe maps each column onto one of them.
enum class Tipo {
    Texto,
    Fixo,
    Longo,
    Inteiro,
    Pequeno,
    Grande,
    Bit,
    Num2,
    Num4,
    Duplo,
    Data,
    Hora,
    DataHora,
    Binario
};

struct TipoColuna {
    Tipo tipo;
    int tamanho = 0;
};

// "varchar(60)" becomes "VARCHAR(60)", with size 60 and base VARCHAR. NUMERIC is matched on the
// whole text, so only the (15,2) and (15,4) forms are accepted; any other type throws.
TipoColuna TipoDe(const std::string& tabela, const std::string& declarado) {
    QString t = QString::fromStdString(declarado).simplified().toUpper();
    const int tamanho = t.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    const QString base = t.section(QLatin1Char('('), 0, 0).trimmed();
    if (base == QLatin1String("VARCHAR"))
        return {Tipo::Texto, tamanho};
    if (base == QLatin1String("CHAR"))
        return {Tipo::Fixo, tamanho};
    if (base == QLatin1String("LONG VARCHAR"))
        return {Tipo::Longo};
    if (base == QLatin1String("INTEGER"))
        return {Tipo::Inteiro};
    if (base == QLatin1String("SMALLINT"))
        return {Tipo::Pequeno};
    if (base == QLatin1String("BIGINT"))
        return {Tipo::Grande};
    if (base == QLatin1String("BIT"))
        return {Tipo::Bit};
    if (t == QLatin1String("NUMERIC(15,2)"))
        return {Tipo::Num2};
    if (t == QLatin1String("NUMERIC(15,4)"))
        return {Tipo::Num4};
    if (base == QLatin1String("DOUBLE"))
        return {Tipo::Duplo};
    if (base == QLatin1String("DATE"))
        return {Tipo::Data};
    if (base == QLatin1String("TIME"))
        return {Tipo::Hora};
    if (base == QLatin1String("TIMESTAMP"))
        return {Tipo::DataHora};
    if (base == QLatin1String("LONG BINARY"))
        return {Tipo::Binario};
    throw std::runtime_error("Tipo sem gerador em " + tabela + ": " + declarado);
}

bool Comeca(const std::string& s, std::string_view prefixo) {
    return s.compare(0, prefixo.size(), prefixo) == 0;
}
bool Contem(const std::string& s, std::string_view parte) {
    return s.find(parte) != std::string::npos;
}

bool EhDataDeMudanca(const std::string& nome) {
    return nome == "DATA_ALTERACAO" || nome == "DATA_CADASTRO" || nome == "DATAHORA" ||
           nome == "DATA_AUTORIZACAO" || nome == "DATA_DIGITACAO" || nome == "DATA_INCLUSAO";
}

void AnexarDigitos(Aleatorio& rng, std::string& s, int n) {
    for (int k = 0; k < n; ++k)
        s += static_cast<char>('0' + rng.ate(10));
}

// A value of a key column from an index: numbers count from 1, codes are zero-padded,
// dates count back from the generation day.
void ValorDeChave(const Contexto& ctx, const TipoColuna& t, std::int64_t k, Valor& v) {
    // For k = 4, a VARCHAR(10) key gives "0005" (padding is capped at four digits) and a
    // VARCHAR(2) key gives "05". A date key with k = 0 is the generation day itself.
    switch (t.tipo) {
    case Tipo::Texto:
    case Tipo::Fixo: {
        auto& s = v.textoNovo();
        AnexarNumero(s, k + 1, std::min(t.tamanho, 4));
        break;
    }
    case Tipo::Data:
        AnexarData(v.textoNovo(), ctx.hoje - k);
        break;
    case Tipo::DataHora:
        AnexarData(v.textoNovo(), ctx.hoje - k);
        v.texto += " 00:00:00";
        break;
    default:
        v.definir(k + 1);
    }
}

// A few rows in every nullable column are NULL, the same rows whatever the seed.
Gerador ComNulos(Gerador g, int indice) {
    // Column indice is NULL on rows where (i + 7·indice) mod 23 is 11, about 1 in 23: rows 11, 34,
    // … for column 0 and rows 4, 27, … for column 1. A NULL skips g, so that row's stream hands
    // fewer draws to the columns after it.
    return [g = std::move(g), indice](Linha& l, Valor& v) {
        if ((l.i + 7 * indice) % 23 == 11)
            v.nulo();
        else
            g(l, v);
    };
}

// Strata of rows that carry the special texts and the zero and negative numbers.
int Estrato(const Linha& l, int indice, int modulo) {
    // 3 shares no factor with 19, 13 or 17, so each stratum holds one row in modulo. With modulo
    // 19 and indice 0, row 14 lands in stratum 4 (42 mod 19).
    return static_cast<int>((l.i * 3 + indice) % modulo);
}

std::string_view TextoEspecial(const Linha& l, int indice) {
    // The special text changes every 19 rows and cycles through eight entries, offset by the
    // column index.
    return textos::kEspeciais[static_cast<size_t>((l.i / 19 + indice) % 8)];
}

void EscreverUsuario(Linha& l, Valor& v) {
    v.definir(kUsuariosErp[static_cast<size_t>(l.rng.ate(kUsuariosErp.size()))]);
}

void EscreverEmpresa(Linha& l, Valor& v) {
    v.definir(EmpresaDe(l.i));
}

Gerador GeradorDeEmail(int tamanho) {
    // Row 41 gives "contato42" plus one of two domains, cut to the column's size.
    return [tamanho](Linha& l, Valor& v) {
        auto& s = v.textoNovo();
        s += "contato";
        AnexarNumero(s, l.i + 1, 1);
        s += l.rng.chance(0.5) ? "@exemplo.com.br" : "@loja.ind.br";
        textos::Truncar(s, static_cast<size_t>(tamanho));
    };
}

void EscreverSite(Linha& l, Valor& v) {
    auto& s = v.textoNovo();
    s += "https://www.exemplo";
    AnexarNumero(s, l.i + 1, 1);
    s += ".com.br";
}

void EscreverTelefone(Linha& l, Valor& v) {
    auto& s = v.textoNovo();
    s += '(';
    AnexarNumero(s, l.rng.entre(11, 99), 2);
    s += ") 9";
    AnexarDigitos(l.rng, s, 4);
    s += '-';
    AnexarDigitos(l.rng, s, 4);
}

// A CPF, or a CNPJ on odd rows when the column may hold one.
Gerador GeradorDeDocumento(bool cnpj) {
    // Only the shape is produced: "ddd.ddd.ddd-dd" for a CPF, "dd.ddd.ddd/0001-dd" for a CNPJ,
    // with every digit drawn at random.
    return [cnpj](Linha& l, Valor& v) {
        auto& s = v.textoNovo();
        const bool juridica = cnpj && l.i % 2;
        AnexarDigitos(l.rng, s, juridica ? 2 : 3);
        s += '.';
        AnexarDigitos(l.rng, s, 3);
        s += '.';
        AnexarDigitos(l.rng, s, 3);
        s += juridica ? "/0001-" : "-";
        AnexarDigitos(l.rng, s, 2);
    };
}

void EscreverCep(Linha& l, Valor& v) {
    auto& s = v.textoNovo();
    AnexarDigitos(l.rng, s, 5);
    s += '-';
    AnexarDigitos(l.rng, s, 3);
}

// Users, companies and contact data, told by the column's name; empty for other columns.
Gerador GeradorDeContato(const std::string& nome, int tamanho) {
    // The tests run in order, so a name starting with USUARIO or EMPRESA is claimed before any
    // EMAIL or TELEFONE inside it is checked. An empty function tells the caller that no rule
    // matched.
    if (Comeca(nome, "USUARIO"))
        return EscreverUsuario;
    if (Comeca(nome, "EMPRESA"))
        return EscreverEmpresa;
    if (Contem(nome, "EMAIL"))
        return GeradorDeEmail(tamanho);
    if (nome == "HOMEPAGE" || nome == "SITE")
        return EscreverSite;
    if (Contem(nome, "TELEFONE") || nome == "FAX")
        return EscreverTelefone;
    if (nome == "CPF" || nome == "CNPJ" || nome == "CGC" || nome == "CPF_CNPJ")
        return GeradorDeDocumento(nome != "CPF");
    if (nome == "CEP")
        return EscreverCep;
    return {};
}

using EscritorDeTexto = void (*)(Aleatorio&, std::string&);

// Names of people and firms and free descriptions, told by the column's name; null for others.
EscritorDeTexto EscritorDePalavras(const std::string& nome) {
    // These are prefix matches: NOME_FANTASIA starts with NOME, so it gets a person's name rather
    // than a firm's.
    if (Comeca(nome, "NOME") || nome == "CONTATO" || nome == "PROFISSAO")
        return textos::NomePessoa;
    if (nome == "RAZAO_SOCIAL" || nome == "FANTASIA" || nome == "BAIRRO" || nome == "ENDERECO" ||
        nome == "FABRICANTE")
        return textos::NomeEmpresa;
    if (Contem(nome, "DESCRICAO") || Contem(nome, "OBSERVACAO") || Contem(nome, "SENHA_"))
        return textos::Descricao;
    return nullptr;
}

Gerador GeradorDePalavras(EscritorDeTexto escrever, int tamanho, int indice) {
    return [escrever, tamanho, indice](Linha& l, Valor& v) {
        auto& s = v.textoNovo();
        // Stratum 4 of 19 holds a special text instead of words; truncation to the column size
        // applies to both.
        if (Estrato(l, indice, 19) == 4)
            s += TextoEspecial(l, indice);
        else
            escrever(l.rng, s);
        textos::Truncar(s, static_cast<size_t>(tamanho));
    };
}

Gerador GeradorDeVarchar(const std::string& nome, int tamanhoDeclarado, int indice) {
    // A VARCHAR without a size is filled as if it held 40 characters. Contact rules are tried
    // first, then word rules, then a random code of 3 to 8 characters, never longer than n.
    const int n = tamanhoDeclarado > 0 ? tamanhoDeclarado : 40;
    if (Gerador g = GeradorDeContato(nome, n))
        return g;
    if (EscritorDeTexto escrever = EscritorDePalavras(nome))
        return GeradorDePalavras(escrever, n, indice);
    return [n](Linha& l, Valor& v) {
        textos::CodigoAlfa(l.rng, v.textoNovo(), std::min(n, static_cast<int>(l.rng.entre(3, 8))));
    };
}

void EscreverUf(Linha& l, Valor& v) {
    v.definir(textos::kUfs[static_cast<size_t>(l.rng.ate(27))]);
}

// CHAR columns: states, one-letter flags (mostly yes or active) and fixed-width codes.
Gerador GeradorDeChar(const std::string& nome, int tamanhoDeclarado) {
    // A CHAR without a size counts as one character. One-character columns are flags: STATUS gets
    // A or I, any other column S or N, with the first letter in 8 of 10 rows.
    const int n = std::max(1, tamanhoDeclarado);
    if (nome == "UF")
        return EscreverUf;
    if (n == 1)
        return [status = nome == "STATUS"](Linha& l, Valor& v) {
            const bool sim = l.rng.chance(0.8);
            v.definir(std::string_view(status ? (sim ? "A" : "I") : (sim ? "S" : "N")));
        };
    return [n](Linha& l, Valor& v) { textos::CodigoAlfa(l.rng, v.textoNovo(), n); };
}

Gerador GeradorDeTextoLongo(int indice) {
    return [indice](Linha& l, Valor& v) {
        auto& s = v.textoNovo();
        // Stratum 4 of 19 starts the text with a special text followed by a dash separator.
        if (Estrato(l, indice, 19) == 4) {
            s += TextoEspecial(l, indice);
            s += " – ";
        }
        textos::TextoLongo(l.rng, s);
    };
}

// Zero on one stratum of rows, negative on another, else x.
template <typename T> T ComSinal(const Linha& l, int indice, T x) {
    // Stratum 0 of 13 is zero and stratum 1 is negated; a draw of 250 on a stratum-1 row is stored
    // as −250.
    switch (Estrato(l, indice, 13)) {
    case 0:
        return T{0};
    case 1:
        return -x;
    default:
        return x;
    }
}

Gerador GeradorDeInteiro(Tipo tipo, int indice) {
    // SMALLINT draws 1..999, INTEGER 1..99999 and BIGINT 2^40..2^52, each then passed through
    // ComSinal.
    const std::int64_t maximo =
        tipo == Tipo::Pequeno ? 999 : (tipo == Tipo::Inteiro ? 99999 : (1ll << 52));
    const std::int64_t minimo = tipo == Tipo::Grande ? (1ll << 40) : 1;
    return [indice, minimo, maximo](Linha& l, Valor& v) {
        const std::int64_t x = l.rng.entre(minimo, maximo);
        v.definir(ComSinal(l, indice, x));
    };
}

Gerador GeradorDeReal(Tipo tipo, int indice) {
    // Values lie in [0, 5000). NUMERIC(15,2) rounds 1234.56789 to 1234.57 and NUMERIC(15,4) to
    // 1234.5679, while DOUBLE keeps every digit.
    const double escala = tipo == Tipo::Num2 ? 100 : (tipo == Tipo::Num4 ? 10000 : 0);
    return [indice, escala](Linha& l, Valor& v) {
        double x = l.rng.fracao() * 5000;
        if (escala > 0)
            x = std::round(x * escala) / escala;
        v.definirReal(ComSinal(l, indice, x));
    };
}

Gerador GeradorDeData(const Contexto& ctx) {
    // ctx is captured by reference, so the Contexto must outlive every generator. Dates fall
    // within 3650 days before the generation day.
    return
        [&ctx](Linha& l, Valor& v) { AnexarData(v.textoNovo(), ctx.hoje - l.rng.entre(0, 3650)); };
}

void EscreverHora(Linha& l, Valor& v) {
    AnexarHora(v.textoNovo(), static_cast<int>(l.rng.ate(86400)));
}

Gerador GeradorDeDataHora(const Contexto& ctx) {
    return [&ctx](Linha& l, Valor& v) {
        auto& s = v.textoNovo();
        AnexarData(s, ctx.hoje - l.rng.entre(0, 3650));
        s += ' ';
        AnexarHora(s, static_cast<int>(l.rng.ate(86400)));
    };
}

// Random bytes, each value with a zero byte; one stratum empty (which is not NULL), another
// starting with the zero byte.
Gerador GeradorDeBinario(int indice) {
    // Stratum 0 of 17 stays empty, stored as an empty blob rather than NULL. Other rows get 4 to
    // 48 random bytes with one random position forced to zero, and stratum 1 also zeroes the first
    // byte.
    return [indice](Linha& l, Valor& v) {
        auto& b = v.bytesNovos();
        const int e = Estrato(l, indice, 17);
        if (e == 0)
            return;
        const auto n = l.rng.entre(4, 48);
        for (std::int64_t k = 0; k < n; ++k)
            b += static_cast<char>(l.rng.ate(256));
        b[static_cast<size_t>(l.rng.ate(n))] = '\0';
        if (e == 1)
            b[0] = '\0';
    };
}

// The generator of a column's type, before the NULLs are mixed in.
Gerador GeradorDoTipo(const Contexto& ctx, const std::string& nome, int indice,
                      const TipoColuna& t) {
    switch (t.tipo) {
    case Tipo::Texto:
        return GeradorDeVarchar(nome, t.tamanho, indice);
    case Tipo::Fixo:
        return GeradorDeChar(nome, t.tamanho);
    case Tipo::Longo:
        return GeradorDeTextoLongo(indice);
    case Tipo::Inteiro:
    case Tipo::Pequeno:
    case Tipo::Grande:
        return GeradorDeInteiro(t.tipo, indice);
    case Tipo::Bit:
        return [](Linha& l, Valor& v) { v.definir(l.rng.ate(2)); };
    case Tipo::Num2:
    case Tipo::Num4:
    case Tipo::Duplo:
        return GeradorDeReal(t.tipo, indice);
    case Tipo::Data:
        return GeradorDeData(ctx);
    case Tipo::Hora:
        return EscreverHora;
    case Tipo::DataHora:
        return GeradorDeDataHora(ctx);
    case Tipo::Binario:
        return GeradorDeBinario(indice);
    }
    return {};
}

// The generator of a column the plan leaves open: chosen once per table from the column's
// name and type, so the row loop only calls it.
Gerador GeradorGenerico(const Contexto& ctx, const BancoSqlite::Coluna& c, int indice,
                        const TipoColuna& t) {
    const bool anulavel = !c.naoNulo;
    // Change dates go to DataMudanca together with the nullability flag and are not wrapped in
    // ComNulos; every other nullable column is wrapped.
    if (EhDataDeMudanca(c.nome) && (t.tipo == Tipo::Data || t.tipo == Tipo::DataHora))
        return [&ctx, anulavel, comHora = t.tipo == Tipo::DataHora](Linha& l, Valor& v) {
            DataMudanca(ctx, l, v, comHora, anulavel);
        };
    Gerador g = GeradorDoTipo(ctx, c.nome, indice, t);
    return anulavel ? ComNulos(std::move(g), indice) : g;
}

// Generic key of a table without rules for its key: a company column takes the parity of the
// row, the other key columns count in mixed radix (3 for all but the last), so every row index
// gives another key.
std::vector<Gerador> GeradoresDeChave(const Contexto& ctx,
                                      const std::vector<BancoSqlite::Coluna>& colunas,
                                      const std::vector<TipoColuna>& tipos,
                                      const PlanoTabela& plano) {
    // Take key (EMPRESA, CODIGO, SEQ) with no rules. Both other columns count from i/2: CODIGO
    // uses (i/2) mod 3 and SEQ uses (i/2)/3. Row 7 gives k = 3, so CODIGO is 1 and SEQ is 2 after
    // ValorDeChave adds one. Key columns that have a rule are left to it.
    std::vector<Gerador> g(colunas.size());
    std::vector<size_t> chave;
    for (size_t k = 0; k < colunas.size(); ++k)
        if (colunas[k].posicaoChave > 0 && !plano.regras.count(colunas[k].nome))
            chave.push_back(k);
    std::sort(chave.begin(), chave.end(), [&](size_t a, size_t b) {
        return colunas[a].posicaoChave < colunas[b].posicaoChave;
    });
    const bool temEmpresa = std::any_of(chave.begin(), chave.end(),
                                        [&](size_t k) { return colunas[k].nome == "EMPRESA"; });
    std::vector<size_t> outras;
    for (size_t k : chave) {
        if (colunas[k].nome == "EMPRESA")
            g[k] = [](Linha& l, Valor& v) { v.definir(EmpresaDe(l.i)); };
        else
            outras.push_back(k);
    }
    // The divisor grows by 3 per column, so three non-company columns get divisors 1, 3 and 9, and
    // only the last is unbounded.
    std::int64_t divisor = 1;
    for (size_t j = 0; j < outras.size(); ++j) {
        const bool ultima = j + 1 == outras.size();
        const TipoColuna t = tipos[outras[j]];
        g[outras[j]] = [&ctx, t, divisor, ultima, temEmpresa](Linha& l, Valor& v) {
            const std::int64_t k = (temEmpresa ? l.i / 2 : l.i) / divisor;
            ValorDeChave(ctx, t, ultima ? k : k % 3, v);
        };
        divisor *= 3;
    }
    return g;
}

class GeradorTabela {
public:
    // The order matters: generic key generators come first, plan rules then replace any column
    // they name, and only columns still empty get a generator from type and name. The table seed
    // mixes the global seed with the table name's hash.
    GeradorTabela(const Contexto& ctx, BancoSqlite& banco, const std::string& tabela,
                  const PlanoTabela& plano, quint64 semente)
        : m_plano(plano), m_semente(Misturar(semente ^ HashNome(tabela))) {
        const auto colunas = banco.colunas(tabela);
        std::vector<TipoColuna> tipos;
        std::vector<std::string> nomes;
        for (const auto& c : colunas) {
            tipos.push_back(TipoDe(tabela, c.tipo));
            nomes.push_back(c.nome);
        }
        m_geradores = GeradoresDeChave(ctx, colunas, tipos, plano);
        for (size_t k = 0; k < colunas.size(); ++k) {
            if (auto r = plano.regras.find(colunas[k].nome); r != plano.regras.end())
                m_geradores[k] = r->second;
            else if (!m_geradores[k])
                m_geradores[k] = GeradorGenerico(ctx, colunas[k], static_cast<int>(k), tipos[k]);
        }
        m_valores.resize(colunas.size());
        m_insercao = std::make_unique<InsercaoSqlite>(banco, tabela, nomes);
    }

    void inserir(std::int64_t i, int variante) {
        // The row's stream depends on the table seed, i and the variant; i·4 + variant keeps
        // variants 0 to 2 of one row apart. Variant 0 in the contingency therefore draws the same
        // stream as the origin's row i.
        Linha l{i, variante,
                Aleatorio(Misturar(m_semente ^ Misturar(static_cast<std::uint64_t>(i) * 4 +
                                                        static_cast<std::uint64_t>(variante))))};
        for (size_t k = 0; k < m_geradores.size(); ++k)
            m_geradores[k](l, m_valores[k]);
        // m_valores is reused for every row. The insert runs before the next row overwrites it,
        // which the SQLITE_STATIC binding requires.
        m_insercao->inserir(m_valores);
    }

    // Whether the contingency keeps origin row i (70 in 100), and as a stale copy (1 in 4 of
    // those).
    int varianteContingencia(std::int64_t i) const {
        // This choice mixes the table seed with i on its own, so it does not depend on the row's
        // values. h mod 100 ≥ 70 drops the row; kept rows with (h >> 16) mod 4 = 0 get variant 1.
        const auto h = Misturar(m_semente ^ 0xC0FFEEull ^ static_cast<std::uint64_t>(i));
        if (h % 100 >= 70)
            return -1;
        return (h >> 16) % 4 == 0 ? 1 : 0;
    }

    const PlanoTabela& plano() const { return m_plano; }

private:
    // This is a reference, so the PlanoTabela must outlive the object, as the local copy in
    // GerarBanco does.
    const PlanoTabela& m_plano;
    std::uint64_t m_semente;
    std::vector<Gerador> m_geradores;
    std::vector<Valor> m_valores;
    std::unique_ptr<InsercaoSqlite> m_insercao;
};

void RemoverArquivos(const QString& arquivo) {
    // Removes the database together with SQLite's side files, so a rebuilt file never meets a
    // leftover journal or WAL.
    for (const char* sufixo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(arquivo + QLatin1String(sufixo));
}

std::map<QString, qint64> GerarBanco(const QString& arquivo, bool contingencia, const Contexto& ctx,
                                     const std::map<std::string, PlanoTabela>& planos,
                                     quint64 semente) {
    std::map<QString, qint64> linhas;
    BancoSqlite banco(QFile::encodeName(arquivo).toStdString());
    // Nothing to protect while the file is being born: no journal, no syncing, one
    // transaction. The finished file gets the journal the data layer works with.
    banco.executar("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536");
    banco.executar("BEGIN");
    banco.executar(sql::kEsquemaErp);
    // Tables missing from the plans, and plans with a negative row count, use the row count
    // Escalar derives from the scale.
    const PlanoTabela padrao{
        Escalar(kLinhasCadastroPorEscala, ctx.escala, kMinimoLinhas), false, true, {}};
    for (const std::string& tabela : banco.tabelas()) {
        const auto p = planos.find(tabela);
        PlanoTabela plano = p != planos.end() ? p->second : padrao;
        if (plano.linhas < 0)
            plano.linhas = padrao.linhas;
        GeradorTabela gerador(ctx, banco, tabela, plano, semente);
        qint64 n = 0;
        for (std::int64_t i = 0; i < plano.linhas; ++i) {
            const int variante =
                contingencia && !plano.identica ? gerador.varianteContingencia(i) : 0;
            if (variante >= 0) {
                gerador.inserir(i, variante);
                ++n;
            }
        }
        // rows only the contingency has: the system never deletes them
        if (contingencia && !plano.identica && plano.extras && plano.linhas > 0) {
            // One extra per 20 rows, with at least one: 1000 rows give 50 extras at indices 1000
            // to 1049, past every origin index, all as variant 2.
            const std::int64_t extras = std::max<std::int64_t>(1, plano.linhas / 20);
            for (std::int64_t i = plano.linhas; i < plano.linhas + extras; ++i, ++n)
                gerador.inserir(i, 2);
        }
        // n counts only the rows actually written, so a table's origin and contingency counts
        // differ.
        linhas[QString::fromStdString(tabela)] = n;
    }
    // The triggers are created after the rows, so generating the data never fires them.
    if (contingencia)
        banco.executar(sql::kGatilhosContingencia);
    banco.executar("COMMIT");
    // This is set after COMMIT because SQLite will not switch a database into WAL inside a
    // transaction.
    banco.executar("PRAGMA journal_mode=WAL");
    return linhas;
}

} // namespace

ResultadoDemo CriarParDemo(const QString& pasta, const OpcoesDemo& opcoes) {
    QElapsedTimer relogio;
    relogio.start();
    // Written as !(escala > 0) so that a NaN scale is rejected too.
    if (!(opcoes.escala > 0) || !std::isfinite(opcoes.escala))
        throw std::runtime_error("A escala deve ser um número maior que zero.");
    if (!opcoes.hoje.isValid())
        throw std::runtime_error("A data de geração não é válida.");
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        throw std::runtime_error("Não foi possível criar a pasta " + pasta.toStdString() + ".");

    ResultadoDemo r;
    const QDir dir(pasta);
    r.origem = dir.absoluteFilePath(kNomeOrigem + QLatin1String(".db"));
    r.contingencia = dir.absoluteFilePath(kNomeContingencia + QLatin1String(".db"));
    // An existing file is an error unless substituir is set. In that case it is removed with its
    // side files and checked to be gone.
    for (const QString& arquivo : {r.origem, r.contingencia}) {
        if (!QFile::exists(arquivo))
            continue;
        if (!opcoes.substituir)
            throw std::runtime_error("O arquivo " + arquivo.toStdString() +
                                     " já existe (use --substituir para recriá-lo).");
        RemoverArquivos(arquivo);
        if (QFile::exists(arquivo))
            throw std::runtime_error("Não foi possível remover " + arquivo.toStdString() + ".");
    }

    Contexto ctx;
    // hoje is stored as days since 1970-01-01, the unit every date generator counts back from.
    ctx.hoje = DiasDaData(opcoes.hoje.year(), opcoes.hoje.month(), opcoes.hoje.day());
    ctx.escala = opcoes.escala;
    const auto planos = MontarPlanos(ctx);
    try {
        // Both files share the seed, the plans and the context, which is what makes their shared
        // rows equal.
        r.linhasOrigem = GerarBanco(r.origem, false, ctx, planos, opcoes.semente);
        r.linhasContingencia = GerarBanco(r.contingencia, true, ctx, planos, opcoes.semente);
    } catch (...) {
        // half a pair is worse than none
        RemoverArquivos(r.origem);
        RemoverArquivos(r.contingencia);
        throw;
    }
    r.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    return r;
}

} // namespace zuk::demo
