#pragma once

#include <cstdint>
#include <string_view>

namespace zuk::demo {

// splitmix64: small, fast and the same on every machine, so a seed always gives the same data.
inline std::uint64_t Misturar(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// FNV-1a of a name, to give every table a stream of its own.
inline std::uint64_t HashNome(std::string_view nome) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : nome)
        h = (h ^ c) * 0x100000001B3ull;
    return h;
}

class Aleatorio {
public:
    explicit Aleatorio(std::uint64_t semente = 0) : m_estado(semente) {}

    std::uint64_t proximo() {
        m_estado += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_estado;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= n < limite (limite > 0)
    std::int64_t ate(std::int64_t limite) {
        return static_cast<std::int64_t>(proximo() % static_cast<std::uint64_t>(limite));
    }
    // minimo <= n <= maximo
    std::int64_t entre(std::int64_t minimo, std::int64_t maximo) {
        return minimo + ate(maximo - minimo + 1);
    }
    // [0, 1)
    double fracao() { return static_cast<double>(proximo() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return fracao() < p; }

private:
    std::uint64_t m_estado;
};

} // namespace zuk::demo
