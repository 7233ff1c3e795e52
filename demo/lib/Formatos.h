/*
 * Converts between day counts since 1970-01-01 and civil dates, and appends zero-padded numbers,
 * dates and times to a string. The date arithmetic counts years from March, so the leap day falls
 * at the end of each counted year and needs no special case.
 */
#pragma once

#include <cstdint>
#include <string>

namespace zuk::demo {

// Days since 1970-01-01 <-> civil dates, without time zones: the generator works in whole
// days counted back from the generation day, and must be fast at a million rows.
inline std::int64_t DiasDaData(int ano, int mes, int dia) {
    // January and February count as months 13 and 14 of the previous year. Worked: 1970-01-01
    // gives ano 1969, era 4, yoe 369, doy 306 and doe 135080; then 4·146097 + 135080 − 719468 = 0.
    ano -= mes <= 2;
    const std::int64_t era = (ano >= 0 ? ano : ano - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(ano - era * 400);
    const unsigned doy = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

inline void AnexarNumero(std::string& s, std::int64_t v, int largura) {
    char buf[24];
    int n = 0;
    const bool negativo = v < 0;
    std::uint64_t u = negativo ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
    // Digits are produced least significant first and reversed on output. v = −5 with largura 2
    // gives "-05", with the sign ahead of the padding.
    do {
        buf[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    while (n < largura)
        buf[n++] = '0';
    if (negativo)
        s += '-';
    while (n)
        s += buf[--n];
}

// 'yyyy-MM-dd'
inline void AnexarData(std::string& s, std::int64_t dias) {
    dias += 719468;
    const std::int64_t era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(dias - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    AnexarNumero(s, y, 4);
    s += '-';
    AnexarNumero(s, m, 2);
    s += '-';
    AnexarNumero(s, d, 2);
}

// 'HH:mm:ss'
inline void AnexarHora(std::string& s, int segundosDoDia) {
    // 3661 seconds gives "01:01:01".
    AnexarNumero(s, segundosDoDia / 3600, 2);
    s += ':';
    AnexarNumero(s, segundosDoDia / 60 % 60, 2);
    s += ':';
    AnexarNumero(s, segundosDoDia % 60, 2);
}

} // namespace zuk::demo
