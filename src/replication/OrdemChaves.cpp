/*
 * Orders key values the way the destination's ORDER BY does, and writes keys as SQL literals for
 * reports. Each value is first put in a class: null, number, text or bytes. Classes compare by
 * their enum order. Within a class, numbers compare as integers when both are integers, otherwise
 * as doubles. Texts compare unit by unit, with ASCII letters folded if asked. Texts held as bytes
 * compare as UTF-8 bytes.
 */
#include "OrdemChaves.h"

#include "core/LiteralSQL.h"
#include "db/ValueConversion.h"
#include "NumerosLidos.h"

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>

namespace zuk {

namespace {

// The declaration order is the order between classes: Nulo before Numero before Texto before
// Bytes.
enum class Classe { Nulo, Numero, Texto, Bytes };

Classe ClasseDe(const QVariant& v, bool colunaTexto) {
    if (v.isNull())
        return Classe::Nulo;
    const int tipo = v.typeId();
    if (EhNumeroLido(tipo))
        return Classe::Numero;
    if (tipo == QMetaType::QByteArray)
        return colunaTexto ? Classe::Texto : Classe::Bytes;
    return Classe::Texto;
}

// Uses only operator<, so it works for any comparable type, and yields -1, 0 or 1.
int Sinal(auto a, auto b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Only A to Z are folded, by adding 32 to get a to z. Accented letters keep their case.
char16_t Dobrar(char16_t c, OrdemTexto ordem) {
    return ordem == OrdemTexto::SemCaixa && c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// A UTF-16 unit moved so that units compare in code point order (a surrogate after U+FFFF).
char32_t PosicaoUtf16(char16_t c) {
    // Units from U+E000 move down by 0x800 and surrogates move up by 0x2000. So 0xFFFF becomes
    // 0xF7FF, while surrogates land at 0xF800 to 0xFFFF and sort after it, as their code points
    // above U+FFFF would.
    if (c >= 0xE000)
        return char32_t(c) - 0x800;
    if (c >= 0xD800)
        return char32_t(c) + 0x2000;
    return c;
}

int CompararTextos(QStringView a, QStringView b, OrdemTexto ordem) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = Dobrar(a[i].unicode(), ordem);
        const char16_t y = Dobrar(b[i].unicode(), ordem);
        if (x != y)
            return Sinal(PosicaoUtf16(x), PosicaoUtf16(y));
    }
    // When one text is a prefix of the other, the shorter sorts first: "AB" before "ABC".
    return Sinal(a.size(), b.size());
}

// UTF-8 bytes compare in code point order already.
int CompararBytes(QByteArrayView a, QByteArrayView b, OrdemTexto ordem) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (ordem == OrdemTexto::SemCaixa) {
            // Only single-byte A to Z are folded. Bytes of multi-byte UTF-8 sequences are 0x80 or
            // above and stay unchanged.
            x = x >= 'A' && x <= 'Z' ? x + 32 : x;
            y = y >= 'A' && y <= 'Z' ? y + 32 : y;
        }
        if (x != y)
            return Sinal(x, y);
    }
    return Sinal(a.size(), b.size());
}

QByteArray Utf8(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : db::neutralText(v).toUtf8();
}

int CompararNumeros(const QVariant& a, const QVariant& b) {
    if (EhInteiroLido(a.typeId()) && EhInteiroLido(b.typeId()))
        return Sinal(InteiroLido(a), InteiroLido(b));
    // An integer against a floating value compares both as double, so 2 and 2.0 are equal.
    return Sinal(a.toDouble(), b.toDouble());
}

} // namespace

int CompararValorChave(const QVariant& a, const QVariant& b, bool colunaTexto, OrdemTexto ordem) {
    const Classe ca = ClasseDe(a, colunaTexto);
    const Classe cb = ClasseDe(b, colunaTexto);
    if (ca != cb)
        return Sinal(static_cast<int>(ca), static_cast<int>(cb));
    switch (ca) {
    case Classe::Nulo:
        return 0;
    case Classe::Numero:
        return CompararNumeros(a, b);
    case Classe::Bytes:
        // Bytes outside a text column are never folded, whatever `ordem` says.
        return CompararBytes(a.toByteArray(), b.toByteArray(), OrdemTexto::Binaria);
    case Classe::Texto:
        break;
    }
    // Two QStrings are compared in place without copying. Other non-byte values, dates for
    // instance, compare by their neutral text. If either side is bytes, both sides become UTF-8
    // bytes.
    const bool textoA = a.typeId() == QMetaType::QString;
    const bool textoB = b.typeId() == QMetaType::QString;
    if (textoA && textoB)
        return CompararTextos(*static_cast<const QString*>(a.constData()),
                              *static_cast<const QString*>(b.constData()), ordem);
    if (a.typeId() != QMetaType::QByteArray && b.typeId() != QMetaType::QByteArray)
        return CompararTextos(db::neutralText(a), db::neutralText(b), ordem);
    return CompararBytes(Utf8(a), Utf8(b), ordem);
}

int CompararChaves(const ValoresChave& a, const ValoresChave& b,
                   const std::vector<bool>& colunasTexto, OrdemTexto ordem) {
    // Expects `b` and `colunasTexto` to have at least a.size() entries. The first column that
    // differs decides.
    for (size_t i = 0; i < a.size(); ++i)
        if (const int c = CompararValorChave(a[i], b[i], colunasTexto[i], ordem))
            return c;
    return 0;
}

bool TemNulo(const ValoresChave& chave) {
    return std::any_of(chave.begin(), chave.end(), [](const QVariant& v) { return v.isNull(); });
}

QString LiteralValor(const QVariant& valor) {
    if (valor.isNull())
        return QStringLiteral("NULL");
    const int tipo = valor.typeId();
    // Bytes become upper-case hex: the bytes 0x0A 0xFF give X'0AFF'.
    if (tipo == QMetaType::QByteArray)
        return QStringLiteral("X'") + QString::fromLatin1(valor.toByteArray().toHex().toUpper()) +
               QLatin1Char('\'');
    // A boolean is written as 0 or 1, and other numbers as their neutral text, unquoted.
    if (EhNumeroLido(tipo))
        return db::neutralText(tipo == QMetaType::Bool ? QVariant(valor.toInt()) : valor);
    // Anything else, dates included, becomes a quoted text through LiteralSQL.
    return LiteralSQL(db::neutralText(valor));
}

QString DescreverChave(const QStringList& nomes, const ValoresChave& valores) {
    QStringList partes;
    // Stops at the shorter of names and values, so extra entries on either side are left out.
    for (size_t i = 0; i < valores.size() && i < size_t(nomes.size()); ++i)
        partes << nomes[qsizetype(i)] + QLatin1Char('=') + LiteralValor(valores[i]);
    return partes.join(QStringLiteral(", "));
}

} // namespace zuk
