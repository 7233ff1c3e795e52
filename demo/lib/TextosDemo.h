#pragma once

#include "Aleatorio.h"

#include <array>
#include <string>
#include <string_view>

namespace zuk::demo {

// Texts of a Brazilian ERP: accents everywhere, the odd quote, a few characters outside the
// Basic Multilingual Plane. Every text is UTF-8.
namespace textos {

// Texts that a copy must carry byte for byte: single and double quotes, accents, emoji, a
// musical symbol, a line break. Rows take them in turn (see GeradorDemo).
inline constexpr std::array<std::string_view, 8> kEspeciais = {
    "D'Ávila & Filhos",      "Ferragens \"Dois Irmãos\"", "Pão de Açúcar – Filial Sé",
    "Café São João 😀",       "Açaí 🍇 da Praça",           "O'Brien \"Jr.\" 𝄞",
    "Coração; Ação, Emoção", "Linha 1\nLinha 2 çãé",
};

void NomePessoa(Aleatorio& rng, std::string& s);
void NomeEmpresa(Aleatorio& rng, std::string& s);
void Descricao(Aleatorio& rng, std::string& s);
void TextoLongo(Aleatorio& rng, std::string& s);
void CodigoAlfa(Aleatorio& rng, std::string& s, int tamanho);

// Cuts to at most `maximo` characters (code points), never inside a character.
void Truncar(std::string& s, size_t maximo);

inline constexpr std::array<std::string_view, 27> kUfs = {
    "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
    "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
inline constexpr std::array<std::string_view, 27> kNomesUfs = {"Acre",
                                                               "Alagoas",
                                                               "Amapá",
                                                               "Amazonas",
                                                               "Bahia",
                                                               "Ceará",
                                                               "Distrito Federal",
                                                               "Espírito Santo",
                                                               "Goiás",
                                                               "Maranhão",
                                                               "Mato Grosso",
                                                               "Mato Grosso do Sul",
                                                               "Minas Gerais",
                                                               "Pará",
                                                               "Paraíba",
                                                               "Paraná",
                                                               "Pernambuco",
                                                               "Piauí",
                                                               "Rio de Janeiro",
                                                               "Rio Grande do Norte",
                                                               "Rio Grande do Sul",
                                                               "Rondônia",
                                                               "Roraima",
                                                               "Santa Catarina",
                                                               "São Paulo",
                                                               "Sergipe",
                                                               "Tocantins"};

} // namespace textos
} // namespace zuk::demo
