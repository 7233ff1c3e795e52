/*
 * Formats dates, times and field values as text for display and binding. Formatador walks a
 * pattern once: it copies quoted text, maps "/" and ":" to the separators in G().formatos, and
 * turns each run of one ASCII letter into a date or time element. "c", "t" and "d" runs of five or
 * more expand to the configured date or time format, one level deep only. TextoValor chooses a
 * rendering by the family of the field's kind and falls back to the QVariant's own type. Numbers
 * use the shortest digits that read back as the same double, with the configured decimal
 * separator.
 */
#include "Formatacao.h"

#include "db/ValueConversion.h"
#include "uGlobals.h"

#include <array>
#include <cmath>

namespace zuk {

namespace {

// The program's own (Brazilian) month and day names for "mmm", "mmmm", "ddd" and "dddd".
constexpr std::array<const char*, 12> kMesesCurtos = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                      "jul", "ago", "set", "out", "nov", "dez"};
constexpr std::array<const char*, 12> kMesesLongos = {
    "janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
constexpr std::array<const char*, 7> kDiasCurtos = {"seg", "ter", "qua", "qui",
                                                    "sex", "sáb", "dom"};
constexpr std::array<const char*, 7> kDiasLongos = {"segunda-feira", "terça-feira", "quarta-feira",
                                                    "quinta-feira",  "sexta-feira", "sábado",
                                                    "domingo"};

// Pads with zeros to at least largura digits and never cuts: Numero(7, 2) gives "07", and
// Numero(2024, 2) gives "2024".
QString Numero(int valor, int largura) {
    return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0'));
}

class Formatador {
public:
    Formatador(const QDateTime& momento)
        : m_data(momento.date()), m_hora(momento.time()), m_formatos(G().formatos) {}

    // aninhado is set while a configured format is being expanded, so "c", "t" or "ddddd" inside
    // it yields empty text instead of recursing.
    QString formatar(const QString& padrao, bool aninhado = false) {
        QString saida;
        // Only letter tokens update this, so in "hh:mm" and "hh mm" the separator keeps H as the
        // last token and "mm" reads as minutes.
        QChar ultimo; // the last letter token, so that "m" right after an hour means minutes
        for (qsizetype i = 0; i < padrao.size();) {
            const QChar c = padrao.at(i);
            // An unclosed quote copies the rest of the pattern; i then passes the end and the loop
            // stops.
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const qsizetype fim = padrao.indexOf(c, i + 1);
                const qsizetype ate = fim < 0 ? padrao.size() : fim;
                saida += padrao.mid(i + 1, ate - i - 1);
                i = ate + 1;
                continue;
            }
            if (c == QLatin1Char('/')) {
                saida += m_formatos.separadorData;
                ++i;
                continue;
            }
            if (c == QLatin1Char(':')) {
                saida += m_formatos.separadorHora;
                ++i;
                continue;
            }
            // Digits, punctuation and non-ASCII letters such as "ç" are copied as they stand.
            if (!c.isLetter() || c.unicode() > 0x7f) {
                saida += c;
                ++i;
                continue;
            }
            // Runs are counted regardless of case, so "Dd" is a two-letter day token.
            QChar token = c.toUpper();
            qsizetype n = 1;
            while (i + n < padrao.size() && padrao.at(i + n).toUpper() == token)
                ++n;
            if (token == QLatin1Char('M') && ultimo == QLatin1Char('H'))
                token = QLatin1Char('N');
            ultimo = token;
            saida += elemento(token, n, padrao.mid(i, n), aninhado);
            i += n;
        }
        return saida;
    }

private:
    QString elemento(QChar token, qsizetype n, const QString& original, bool aninhado) {
        switch (token.unicode()) {
        case 'Y':
            // "y" and "yy" give two digits from year % 100; "yyy" and longer give four.
            return n <= 2 ? Numero(m_data.year() % 100, 2) : Numero(m_data.year(), 4);
        case 'M':
            // "m" gives the month without padding and "mm" with padding; "mmm" gives the short
            // name, and four or more letters give the long name.
            if (n <= 2)
                return Numero(m_data.month(), int(n));
            return QString::fromUtf8((n == 3 ? kMesesCurtos : kMesesLongos)[m_data.month() - 1]);
        case 'D':
            if (n <= 2)
                return Numero(m_data.day(), int(n));
            // dayOfWeek counts from Monday as 1, so Monday maps to index 0, "seg".
            if (n <= 4)
                return QString::fromUtf8(
                    (n == 3 ? kDiasCurtos : kDiasLongos)[m_data.dayOfWeek() - 1]);
            return aninhado ? QString() : formatar(m_formatos.formatoData, true);
        case 'H':
            // "hhh" and longer still give two digits; the same holds for "nn" and "ss".
            return Numero(m_hora.hour(), n >= 2 ? 2 : 1);
        case 'N':
            return Numero(m_hora.minute(), n >= 2 ? 2 : 1);
        case 'S':
            return Numero(m_hora.second(), n >= 2 ? 2 : 1);
        case 'Z':
            // "z" and "zz" give milliseconds without padding; "zzz" and longer give three digits.
            return Numero(m_hora.msec(), n >= 3 ? 3 : 1);
        case 'T':
            return aninhado ? QString() : formatar(m_formatos.formatoHora, true);
        case 'C': {
            if (aninhado)
                return {};
            QString texto = formatar(m_formatos.formatoData, true);
            // Milliseconds are not checked: 00:00:00.500 counts as midnight, and the time is left
            // out.
            if (m_hora.hour() != 0 || m_hora.minute() != 0 || m_hora.second() != 0)
                texto += QLatin1Char(' ') + formatar(m_formatos.formatoHora, true);
            return texto;
        }
        // Other letters are copied in the case they were typed, such as "x" or "A".
        default:
            return original;
        }
    }

    QDate m_data;
    QTime m_hora;
    const Formatos& m_formatos;
};

// Shortest digits that read back as the same double; plain digits in the everyday range,
// an exponent only for the very large and the very small, as the classic general format does.
QString TextoDouble(double d) {
    const double a = std::fabs(d);
    // Zero and magnitudes from 1e-5 up to below 1e15 use plain digits, so 0.1 becomes "0.1" before
    // the separator swap; 1e20 takes the exponent form.
    const bool fixo = a == 0 || (a >= 1e-5 && a < 1e15);
    QString texto = QString::number(d, fixo ? 'f' : 'g', QLocale::FloatingPointShortest);
    texto.replace(QLatin1Char('.'), G().formatos.separadorDecimal);
    return texto;
}

QString TextoNumero(const QVariant& valor, bool inteiro) {
    // A value already stored as a number is formatted by its own type, whatever the text fallback
    // would do.
    switch (db::kindOfValueType(valor.typeId())) {
    case db::FieldKind::ftInteger:
    case db::FieldKind::ftLargeint:
        return valor.toString();
    case db::FieldKind::ftFloat:
        return TextoDouble(valor.toDouble());
    default:
        break;
    }
    bool ok = false;
    if (inteiro) {
        // Integers in text keep every digit (a double would round past 2^53).
        const qlonglong i = valor.toString().trimmed().toLongLong(&ok);
        if (ok)
            return QString::number(i);
    }
    const double d = valor.toDouble(&ok);
    // Text that reads as no number is returned unchanged.
    return ok ? TextoDouble(d) : valor.toString();
}

QString TextoBytes(const QVariant& valor) {
    // Each byte becomes one character, so any byte sequence converts without a decoding failure.
    return valor.typeId() == QMetaType::QByteArray ? QString::fromLatin1(valor.toByteArray())
                                                   : valor.toString();
}

QString TextoData(const QDate& data) {
    return FormatarDataHora(G().formatos.formatoData, QDateTime(data, QTime(0, 0)));
}

QString TextoHora(const QTime& hora) {
    // Only the time part matters here unless the configured time format also contains date
    // letters.
    return FormatarDataHora(G().formatos.formatoHora, QDateTime(QDate(1899, 12, 30), hora));
}

} // namespace

QString FormatarDataHora(const QString& padrao, const QDateTime& momento) {
    return Formatador(momento).formatar(padrao);
}

QString TextoValor(const QVariant& valor, db::FieldKind kind) {
    using db::KindFamily;
    // Null and invalid values become empty text whatever the kind.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (db::kindFamily(kind)) {
    case KindFamily::Integer:
    case KindFamily::LargeInteger:
        return TextoNumero(valor, true);
    case KindFamily::Float:
        return TextoNumero(valor, false);
    case KindFamily::Boolean:
        // These literals are fixed and do not follow the formats in G().
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case KindFamily::Date: {
        const QDate d = valor.toDate();
        return d.isValid() ? TextoData(d) : valor.toString();
    }
    case KindFamily::Time: {
        const QTime t = valor.toTime();
        return t.isValid() ? TextoHora(t) : valor.toString();
    }
    case KindFamily::DateTime: {
        const QDateTime dt = valor.toDateTime();
        // A value that cannot be read as a date-time is shown as its own text.
        if (!dt.isValid())
            return valor.toString();
        QString texto = TextoData(dt.date());
        const QTime t = dt.time();
        // A time of 14:00:00 is appended, while 00:00:00 leaves the date alone.
        if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
            texto += QLatin1Char(' ') + TextoHora(t);
        return texto;
    }
    default:
        break;
    }
    // For kinds outside these families, doubles and floats still go through the number path.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return TextoNumero(valor, false);
    return TextoBytes(valor);
}

QString TextoIso8601(const QDateTime& momento) {
    // Converts the moment to a fixed offset equal to its own, so the text is written with that
    // offset from UTC.
    return momento.toOffsetFromUtc(momento.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace zuk
