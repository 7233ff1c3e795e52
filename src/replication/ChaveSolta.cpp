/*
 * Builds one text key from a row's values. Trailing blanks are dropped, ASCII letters are lowered,
 * and other text loses its accents and is case-folded; nulls, bytes and integers each get their
 * own form. Escrita appends every value as a kind letter, its length, a colon and its text,
 * straight into one QString. Two rows give the same key only when every value gives the same part.
 */
#include "ChaveSolta.h"

#include "db/ValueConversion.h"

namespace zuk {

namespace {

// The key is built for every row of a batch and every row a destination returns: written
// straight into its buffer.
class Escrita {
public:
    explicit Escrita(QString& chave) : m_chave(chave) {}

    // Each part with its kind and length before it: no two lists of parts give the same text.
    void parte(char tipo, QStringView texto, bool minusculas = false) {
        const qsizetype inicio = m_chave.size();
        // Room is made for the kind letter, up to twenty length digits and the colon, then trimmed
        // to the real end. For example, the text "ab" of kind T ends as "T2:ab".
        m_chave.resize(inicio + 24 + texto.size());
        char16_t* p = reinterpret_cast<char16_t*>(m_chave.data()) + inicio;
        *p++ = static_cast<char16_t>(tipo);
        p = numero(p, static_cast<quint64>(texto.size()));
        *p++ = u':';
        for (const QChar c : texto) {
            char16_t u = c.unicode();
            if (minusculas && u >= u'A' && u <= u'Z')
                u = static_cast<char16_t>(u + (u'a' - u'A'));
            *p++ = u;
        }
        m_chave.resize(p - reinterpret_cast<const char16_t*>(m_chave.constData()));
    }

    void inteiro(qint64 v) {
        char16_t digitos[24];
        char16_t* fim = digitos;
        const bool negativo = v < 0;
        // Negating through the unsigned type keeps the most negative qint64 from overflowing. For
        // example, -5 becomes the text "-5", stored as "T2:-5".
        quint64 n = negativo ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
        if (negativo)
            *fim++ = u'-';
        fim = numero(fim, n);
        parte('T', QStringView(digitos, fim - digitos));
    }

private:
    static char16_t* numero(char16_t* p, quint64 n) {
        char16_t invertido[24];
        int i = 0;
        do {
            invertido[i++] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (i > 0)
            *p++ = invertido[--i];
        return p;
    }

    QString& m_chave;
};

void Texto(Escrita& e, QStringView texto) {
    // Only trailing blanks go, so "ab  " and "ab" both give "T2:ab", while a leading blank is
    // kept.
    while (!texto.isEmpty() && texto.back() == QLatin1Char(' '))
        texto.chop(1);
    bool ascii = true;
    for (const QChar c : texto)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        e.parte('T', texto, true);
        return;
    }
    // the accents apart from their letters, and then left out
    const QString decomposto = texto.toString().normalized(QString::NormalizationForm_D);
    QString solto;
    solto.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            solto += c;
    // For example, É decomposes into E and a mark; the mark is dropped and E folds to e, the same
    // result the ASCII branch would give.
    e.parte('T', solto.toCaseFolded());
}

} // namespace

QString ChaveSolta(const std::vector<QVariant>& valores) {
    QString chave;
    chave.reserve(32 * static_cast<qsizetype>(valores.size()));
    Escrita e(chave);
    for (const QVariant& v : valores) {
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            // A null writes "N0:" and an empty text "T0:", so the two never match.
            e.parte('N', {});
            break;
        case QMetaType::QString:
            Texto(e, *static_cast<const QString*>(v.constData()));
            break;
        case QMetaType::QByteArray:
            e.parte('B', QString::fromLatin1(v.toByteArray().toHex()));
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            // An Int 5 writes "T1:5", the same as the text "5", so a number and its digits in text
            // give the same key.
            e.inteiro(v.toLongLong());
            break;
        default:
            e.parte('T', db::neutralText(v));
        }
    }
    return chave;
}

} // namespace zuk
