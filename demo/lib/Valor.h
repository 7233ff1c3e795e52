#pragma once

#include <cstdint>
#include <string>

namespace zuk::demo {

// One value to bind: NULL, integer, real, UTF-8 text or bytes. Reused from row to row, so the
// text buffer keeps its capacity.
struct Valor {
    enum class Tipo { Nulo, Inteiro, Real, Texto, Binario };
    Tipo tipo = Tipo::Nulo;
    std::int64_t inteiro = 0;
    double real = 0;
    std::string texto; // text or bytes

    void nulo() { tipo = Tipo::Nulo; }
    void definir(std::int64_t v) {
        tipo = Tipo::Inteiro;
        inteiro = v;
    }
    void definirReal(double v) {
        tipo = Tipo::Real;
        real = v;
    }
    void definir(std::string_view v) {
        tipo = Tipo::Texto;
        texto.assign(v);
    }
    std::string& textoNovo() {
        tipo = Tipo::Texto;
        texto.clear();
        return texto;
    }
    std::string& bytesNovos() {
        tipo = Tipo::Binario;
        texto.clear();
        return texto;
    }
};

} // namespace zuk::demo
