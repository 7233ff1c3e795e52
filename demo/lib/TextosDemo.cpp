/*
 * Builds random Portuguese texts for generated rows by appending to a caller's string. Each
 * function picks entries from fixed word lists using the row's Aleatorio stream, so the same
 * stream state gives the same text. The functions only append and never clear, so a caller can
 * build several pieces in one buffer and then cut the result with Truncar.
 */
#include "TextosDemo.h"

namespace zuk::demo::textos {

namespace {
// Indexes the list with rng.ate(N), where N comes from the array type, so adding an entry to a
// list needs no other change.
template <size_t N>
std::string_view Escolher(Aleatorio& rng, const std::array<std::string_view, N>& lista) {
    return lista[static_cast<size_t>(rng.ate(static_cast<std::int64_t>(N)))];
}

constexpr std::array<std::string_view, 16> kPrenomes = {
    "José",  "Maria",    "João",   "Ana",       "Francisco", "Antônio",  "Luíza", "Carlos",
    "Paulo", "Fernanda", "Márcia", "Sebastião", "Conceição", "Raimundo", "Inês",  "Cláudio"};
constexpr std::array<std::string_view, 14> kSobrenomes = {
    "Silva",   "Souza",  "Oliveira",  "Conceição", "Araújo",   "Gonçalves", "Lima",
    "Pereira", "Simões", "Magalhães", "Brandão",   "Assunção", "Guimarães", "Fonseca"};
constexpr std::array<std::string_view, 12> kRamos = {
    "Comercial",  "Mercado",  "Distribuidora",           "Auto Peças", "Farmácia", "Padaria",
    "Confecções", "Atacadão", "Materiais de Construção", "Papelaria",  "Açougue",  "Ótica"};
constexpr std::array<std::string_view, 12> kLugares = {
    "São Paulo", "Santa Luzia", "Boa Vista", "Central", "do Povo",        "Irmãos Souza",
    "Nova Era",  "Três Marias", "Ipê",       "Paraíso", "Jardim América", "Itaú"};
constexpr std::array<std::string_view, 14> kProdutos = {
    "Parafuso", "Camiseta", "Café",  "Açúcar", "Feijão",     "Sabão em pó", "Caderno",
    "Cabo",     "Lâmpada",  "Tênis", "Óleo",   "Pão de mel", "Chinelo",     "Tomada"};
constexpr std::array<std::string_view, 14> kDetalhes = {
    "azul",     "12mm", "500g",   "algodão",    "LED 9W", "tam. M", "cristal",
    "integral", "10A",  "200 fl", "sem açúcar", "nº 40",  "1,5 m",  "extra-forte"};
constexpr std::array<std::string_view, 10> kFrases = {
    "Entregar somente em horário comercial.",
    "Cliente pede nota com CFOP de devolução.",
    "Conferir embalagem na recepção.",
    "Pagamento à vista tem 5% de desconto.",
    "Não aceita entrega aos sábados.",
    "Atenção: produto frágil.",
    "Contato preferencial por e-mail.",
    "Observação registrada pelo balcão.",
    "Mercadoria sujeita a substituição tributária.",
    "Endereço de cobrança diferente do de entrega."};
} // namespace

void NomePessoa(Aleatorio& rng, std::string& s) {
    s += Escolher(rng, kPrenomes);
    s += ' ';
    s += Escolher(rng, kSobrenomes);
    // About four names in ten get a second surname, drawn independently, so it may repeat the
    // first.
    if (rng.chance(0.4)) {
        s += ' ';
        s += Escolher(rng, kSobrenomes);
    }
}

void NomeEmpresa(Aleatorio& rng, std::string& s) {
    s += Escolher(rng, kRamos);
    s += ' ';
    s += Escolher(rng, kLugares);
    s += rng.chance(0.5) ? " Ltda" : " ME";
}

void Descricao(Aleatorio& rng, std::string& s) {
    s += Escolher(rng, kProdutos);
    s += ' ';
    s += Escolher(rng, kDetalhes);
}

void TextoLongo(Aleatorio& rng, std::string& s) {
    const auto frases = rng.entre(1, 4);
    for (std::int64_t i = 0; i < frases; ++i) {
        // Phrases are joined by a space or, three times in ten, a CRLF; nothing goes before the
        // first phrase, so the text never starts with a separator.
        if (i)
            s += rng.chance(0.3) ? "\r\n" : " ";
        s += Escolher(rng, kFrases);
    }
}

void CodigoAlfa(Aleatorio& rng, std::string& s, int tamanho) {
    static constexpr std::string_view kLetras = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789";
    for (int i = 0; i < tamanho; ++i)
        s += kLetras[static_cast<size_t>(rng.ate(static_cast<std::int64_t>(kLetras.size())))];
}

void Truncar(std::string& s, size_t maximo) {
    size_t caracteres = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // a byte that does not continue a character starts one
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Reaching a lead byte with maximo characters already counted cuts just before it,
            // keeping every earlier character whole. Example: "Ação" with maximo 2 counts A and ç,
            // skips ç's second byte, and at ã's first byte (index 3) resizes to "Aç". Text of at
            // most maximo characters runs off the end unchanged; maximo 0 empties any non-empty
            // text.
            if (caracteres == maximo) {
                s.resize(i);
                return;
            }
            ++caracteres;
        }
    }
}

} // namespace zuk::demo::textos
