#pragma once

#include "Aleatorio.h"
#include "Valor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zuk::demo {

// One row being generated: its index in the table, its variant (0 as in the origin, 1 a stale
// copy kept by the contingency, 2 a row only the contingency has) and its own random stream.
// Key columns depend on the index alone, so a stale copy keeps the origin row's key.
struct Linha {
    std::int64_t i = 0;
    int variante = 0;
    Aleatorio rng;
};

using Gerador = std::function<void(Linha&, Valor&)>;

struct Contexto {
    std::int64_t hoje = 0; // generation day, days since 1970-01-01
    double escala = 1;
};

// What the generator knows of one table beyond its columns: how many rows the origin gets,
// whether the contingency holds exactly the same rows, and the columns whose values carry
// meaning (keys, references between tables, change dates).
struct PlanoTabela {
    std::int64_t linhas = -1; // -1: as many as any register
    bool identica = false;
    bool extras = true; // false where the key space is a fixed list
    std::map<std::string, Gerador> regras;
};

// Rows at scale 1 of a register the plans do not name.
inline constexpr double kLinhasCadastroPorEscala = 40;
inline constexpr std::int64_t kMinimoLinhas = 4;

std::int64_t Escalar(double base, double escala, std::int64_t minimo);

std::map<std::string, PlanoTabela> MontarPlanos(const Contexto& ctx);

// '001' or '002' by the parity of k.
std::string_view EmpresaDe(std::int64_t k);

// A change date (DATE or TIMESTAMP) spread over the two years before the generation day, so
// that every window of the date filter takes a larger share than the one before: rows fall
// into fixed strata of age (today, 1 day, 2-3, 4-7, 8-15, 16-30, 31-90, 91-180, 181-365,
// 366-729 days) in fixed proportions, and 5 in 100 have no date (NULL when allowed, else the
// oldest stratum). Stale copies are older still.
void DataMudanca(const Contexto& ctx, Linha& l, Valor& v, bool comHora, bool anulavel);

} // namespace zuk::demo
