/*
 * Converts QVariant values between what callers pass, what a column stores and what the data layer
 * hands back. valueForKind and valueForColumn pick a converter by kind or conversion, and each
 * converter returns its input unchanged when it cannot convert it, so nothing is lost. Dates and
 * times go out as fixed-width text, written digit by digit into a stack buffer, and come back
 * through parseDateTimeText. Microseconds below a QTime's milliseconds travel beside the QTime as
 * a separate int. sameAssignedValue compares a value as valueForColumn gives it with the one read
 * back from the column.
 */
#include "ValueConversion.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>

namespace zuk::db {

namespace {

// Integral doubles inside the exact range of a double become integers.
bool integralDouble(double d, qint64* out) {
    // Rejects NaN, infinities and fractions; 2^53 bounds the integers a double holds exactly, so
    // 3.0 gives 3 while 2.5 or 1e300 give false and stay doubles for the caller.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9007199254740992.0)
        return false;
    *out = static_cast<qint64>(d);
    return true;
}

// Bytes are read as UTF-8; any other type goes through neutralText, so a double becomes "0.5" with
// a point whatever the locale.
QString textOf(const QVariant& v) {
    const int id = v.typeId();
    if (id == QMetaType::QString)
        return v.toString();
    if (id == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return neutralText(v);
}

QVariant integerFrom(const QVariant& v) {
    const int id = v.typeId();
    if (isIntegerType(id))
        return QVariant(v.toLongLong());
    if (id == QMetaType::Bool)
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    qint64 i = 0;
    if (isFloatType(id))
        return integralDouble(v.toDouble(), &i) ? QVariant(qlonglong(i)) : QVariant(v.toDouble());
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        // Text is tried first as a whole integer, which keeps 64-bit values that a double would
        // round, then as an integral number such as "3.0" or "1e3" (3, 1000); " 12 " gives 12
        // after trimming, and "abc" or "2.5" fall through and stay as given.
        const QString s = textOf(v).trimmed();
        bool ok = false;
        const qlonglong n = s.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        const double d = s.toDouble(&ok);
        if (ok && integralDouble(d, &i))
            return QVariant(qlonglong(i));
    }
    return v;
}

QVariant realFrom(const QVariant& v) {
    const int id = v.typeId();
    // Integers stay qlonglong rather than becoming doubles, so values beyond 2^53 keep every
    // digit; a bool becomes 0 or 1.
    if (isIntegerType(id))
        return QVariant(v.toLongLong());
    if (isFloatType(id))
        return QVariant(v.toDouble());
    if (id == QMetaType::Bool)
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        const QString s = textOf(v).trimmed();
        bool ok = false;
        const qlonglong n = s.toLongLong(&ok); // exact for long integral texts
        if (ok)
            return QVariant(n);
        // Text that is no whole integer is tried as a double, "2.5" giving 2.5; text that is not a
        // number at all, such as "x", is kept as given.
        const double d = s.toDouble(&ok);
        if (ok)
            return QVariant(d);
    }
    return v;
}

QVariant bitFrom(const QVariant& v) {
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    // Any nonzero number gives 1, so 0.1 and -5 both become 1.
    if (isIntegerType(id))
        return QVariant(qlonglong(v.toLongLong() != 0 ? 1 : 0));
    if (isFloatType(id))
        return QVariant(qlonglong(v.toDouble() != 0 ? 1 : 0));
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        // Only texts bitFromText accepts become bits; "yes" or "2" stay as given.
        const int b = bitFromText(textOf(v).trimmed());
        if (b >= 0)
            return QVariant(qlonglong(b));
    }
    return v;
}

// The text of the part a date, time or date-time column keeps, when the value has that part.
QVariant dateTimeFrom(Conversion c, const QVariant& v) {
    QDate d;
    QTime t;
    int us = 0;
    // A Date column needs a date part, a Time column a time part, and a DateTime column a date,
    // its missing time written as midnight by dateTimeText.
    if (dateTimeParts(v, &d, &t, &us)) {
        if (c == Conversion::Date && d.isValid())
            return QVariant(dateText(d));
        if (c == Conversion::Time && t.isValid())
            return QVariant(timeText(t, us));
        if (c == Conversion::DateTime && d.isValid())
            return QVariant(dateTimeText(d, t, us));
    }
    // A value without the needed part, or not a date or time at all, goes on as text; a QString is
    // passed on as it is.
    return v.typeId() == QMetaType::QString ? v : QVariant(textOf(v));
}

} // namespace

bool isIntegerType(int id) {
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(int id) {
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isTextKind(FieldKind k) {
    return kindFamily(k) == KindFamily::Text;
}

namespace {

// Returns -1 when the span runs past the end or holds a non-digit, else its value: "12:34" from 3
// with count 2 gives 34.
int parseDigits(QStringView s, int from, int count) {
    if (from + count > s.size())
        return -1;
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// "HH:mm[:ss[.f...]]" at the start of s; true when it is exactly that.
bool parseTime(QStringView s, QTime* time, int* microseconds) {
    // A missing minute or second shows up as -1 from parseDigits and is rejected below, so
    // "10:30:" fails while "10:30" gives 10:30:00.
    const int h = parseDigits(s, 0, 2);
    if (h < 0 || s.size() < 5 || s[2] != u':')
        return false;
    const int m = parseDigits(s, 3, 2);
    int sec = 0;
    int fraction = 0; // in microseconds
    int pos = 5;
    if (s.size() > pos) {
        if (s[pos] != u':')
            return false;
        sec = parseDigits(s, pos + 1, 2);
        pos += 3;
        if (s.size() > pos) {
            // After the seconds only a dot followed by at least one digit may come.
            if (s[pos] != u'.' || s.size() == pos + 1)
                return false;
            // fraction: microseconds from the first six digits, the rest must be digits
            int scale = 100000;
            // Each digit adds at a scale ten times smaller: "15.1234567" gives
            // 100000+20000+3000+400+50+6 = 123456, and the seventh digit adds nothing once the
            // scale reaches 0.
            for (int i = pos + 1; i < s.size(); ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9')
                    return false;
                fraction += (c - u'0') * scale;
                scale /= 10;
            }
        }
    }
    if (m < 0 || sec < 0)
        return false;
    // QTime validates the ranges, so "25:00" or "10:61" fail here; 123456 splits into 123 ms for
    // the QTime and 456 microseconds.
    const QTime t(h, m, sec, fraction / 1000);
    if (!t.isValid())
        return false;
    *time = t;
    if (microseconds)
        *microseconds = fraction % 1000;
    return true;
}

} // namespace

FieldKind kindOfValueType(int id) {
    switch (id) {
    case QMetaType::QString:
        return FieldKind::ftString;
    case QMetaType::Bool:
        return FieldKind::ftBoolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::ftFloat;
    case QMetaType::QDate:
        return FieldKind::ftDate;
    case QMetaType::QTime:
        return FieldKind::ftTime;
    case QMetaType::QDateTime:
        return FieldKind::ftDateTime;
    case QMetaType::QByteArray:
        return FieldKind::ftBlob;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return FieldKind::ftLargeint;
    default:
        // The types not listed above, Int, UInt, Short, UShort and the char types, become
        // ftInteger.
        return isIntegerType(id) ? FieldKind::ftInteger : FieldKind::ftUnknown;
    }
}

Conversion conversionForColumn(FieldKind k) {
    return fieldKindInfo(k).conversion;
}

QVariant valueForKind(FieldKind kind, const QVariant& v) {
    if (v.isNull())
        return QVariant();
    // Non-text values become neutral text: true gives "True", 0.5 gives "0.5".
    if (isTextKind(kind)) {
        const int id = v.typeId();
        // bytes stay bytes: a blob column takes them as a blob, a text column as text
        if (id == QMetaType::QString || id == QMetaType::QByteArray)
            return v;
        return QVariant(neutralText(v));
    }
    // Other kinds follow the kind table's conversion; conversions not listed here, the date and
    // time ones among them, keep the value as it is.
    switch (conversionForColumn(kind)) {
    case Conversion::Integer:
        return integerFrom(v);
    case Conversion::Real:
        return realFrom(v);
    case Conversion::Bit:
        return bitFrom(v);
    case Conversion::Blob:
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().toUtf8()) : v;
    default:
        return v;
    }
}

QVariant valueForColumn(Conversion c, const QVariant& v) {
    if (v.isNull())
        return QVariant();
    switch (c) {
    case Conversion::None:
        return v;
    case Conversion::Text:
        // bytes are kept for the backend to store as text, exactly, UTF-8 or not
        if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
            return v;
        // A date, number or bool becomes its neutral text, a QDate for example "yyyy-MM-dd".
        return QVariant(textOf(v));
    case Conversion::Integer:
        return integerFrom(v);
    case Conversion::Real:
        return realFrom(v);
    case Conversion::Bit:
        return bitFrom(v);
    case Conversion::Date:
    case Conversion::Time:
    case Conversion::DateTime:
        return dateTimeFrom(c, v);
    case Conversion::Blob:
        if (v.typeId() == QMetaType::QByteArray)
            return v;
        // A blob column stores a QString as its UTF-8 bytes, and any other value as the UTF-8
        // bytes of its neutral text.
        return QVariant(textOf(v).toUtf8());
    }
    return v;
}

namespace {

// Digits written by hand: these texts are made for every date of every copied row.
char16_t* putDigits(char16_t* out, int value, int count) {
    // Writes exactly count digits from the right and pads with zeros, 7 with count 2 giving "07";
    // the value must be non-negative, and a value wider than count loses its leading digits.
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    return out + count;
}

char16_t* putDate(char16_t* out, QDate date) {
    out = putDigits(out, date.year(), 4);
    *out++ = u'-';
    out = putDigits(out, date.month(), 2);
    *out++ = u'-';
    return putDigits(out, date.day(), 2);
}

char16_t* putTime(char16_t* out, QTime time, int microseconds) {
    out = putDigits(out, time.hour(), 2);
    *out++ = u':';
    out = putDigits(out, time.minute(), 2);
    *out++ = u':';
    out = putDigits(out, time.second(), 2);
    // Six digits when microseconds exist (123 ms and 456 us give ".123456"), three for
    // milliseconds alone (".500"), none for whole seconds.
    if (microseconds != 0) {
        *out++ = u'.';
        out = putDigits(out, time.msec() * 1000 + microseconds, 6);
    } else if (time.msec() != 0) {
        *out++ = u'.';
        out = putDigits(out, time.msec(), 3);
    }
    return out;
}

} // namespace

QString dateText(QDate date) {
    // Years outside 0..9999 and invalid dates use Qt's ISO text, since putDate writes exactly four
    // year digits.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return date.toString(Qt::ISODate);
    // Ten characters for yyyy-MM-dd; the time buffer takes 8 plus a dot and six digits, 15, and
    // the date-time buffer 10 + 1 + 15 = 26.
    char16_t buffer[10];
    return QString(reinterpret_cast<const QChar*>(buffer),
                   static_cast<qsizetype>(putDate(buffer, date) - buffer));
}

QString timeText(QTime time, int microseconds) {
    if (!time.isValid())
        return QString();
    char16_t buffer[15];
    return QString(reinterpret_cast<const QChar*>(buffer),
                   static_cast<qsizetype>(putTime(buffer, time, microseconds) - buffer));
}

QString dateTimeText(QDate date, QTime time, int microseconds) {
    // A date alone therefore gives "yyyy-MM-dd 00:00:00".
    if (!time.isValid())
        time = QTime(0, 0);
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return dateText(date) + QLatin1Char(' ') + timeText(time, microseconds);
    char16_t buffer[26];
    char16_t* end = putDate(buffer, date);
    *end++ = u' ';
    end = putTime(end, time, microseconds);
    return QString(reinterpret_cast<const QChar*>(buffer), static_cast<qsizetype>(end - buffer));
}

QString dateTimeText(const QDateTime& dateTime) {
    // Takes the date and time as the QDateTime holds them, without converting its time spec and
    // with no microseconds.
    return dateTimeText(dateTime.date(), dateTime.time());
}

QString neutralText(const QVariant& v) {
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double, so 0.1 gives "0.1".
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return dateText(v.toDate());
    case QMetaType::QTime:
        return timeText(v.toTime());
    case QMetaType::QDateTime:
        return dateTimeText(v.toDateTime());
    default:
        return v.toString();
    }
}

bool parseDateTimeText(QStringView s, QDate* date, QTime* time, int* microseconds) {
    // A colon at index 2 marks a time alone, "10:30:00", which leaves *date untouched.
    if (s.size() >= 5 && s[2] == u':')
        return parseTime(s, time, microseconds);
    const int y = parseDigits(s, 0, 4);
    if (y < 0 || s.size() < 10)
        return false;
    const QChar sep = s[4];
    // "-" or "/" may separate the parts, but the same one must appear at both places, so
    // "yyyy/MM/dd" is read and "yyyy-MM/dd" is not.
    if ((sep != u'-' && sep != u'/') || s[7] != sep)
        return false;
    const int mo = parseDigits(s, 5, 2);
    const int d = parseDigits(s, 8, 2);
    const QDate day(y, mo, d);
    // QDate rejects impossible days such as day 30 of month 2.
    if (mo < 0 || d < 0 || !day.isValid())
        return false;
    // A date alone leaves *time as the caller had it.
    if (s.size() == 10) {
        *date = day;
        if (microseconds)
            *microseconds = 0;
        return true;
    }
    if (s[10] != u' ' && s[10] != u'T')
        return false;
    QTime t;
    int us = 0;
    if (!parseTime(s.mid(11), &t, &us))
        return false;
    *date = day;
    *time = t;
    if (microseconds)
        *microseconds = us;
    return true;
}

bool dateTimeParts(const QVariant& v, QDate* date, QTime* time, int* microseconds) {
    // Cleared first because only the text path sets microseconds.
    if (microseconds)
        *microseconds = 0;
    switch (v.typeId()) {
    case QMetaType::QDate:
        *date = v.toDate();
        return date->isValid();
    case QMetaType::QTime:
        *time = v.toTime();
        return time->isValid();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        *date = dt.date();
        *time = dt.time();
        return dt.isValid();
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Texts are trimmed before parsing, so surrounding spaces do not make a date text fail.
        return parseDateTimeText(textOf(v).trimmed(), date, time, microseconds);
    default:
        return false;
    }
}

QVariant dateTimeColumnValue(KindFamily family, QDate date, QTime time, int microseconds,
                             const QString& text) {
    // a QTime stops at milliseconds: a value finer than that keeps its text, whole
    if (microseconds != 0)
        return QVariant(text);
    // A Date column gives a QDate only when any time part is midnight: a date text with 10:00 in a
    // date column is returned as its text.
    if (family == KindFamily::Date && date.isValid() && (!time.isValid() || time == QTime(0, 0)))
        return QVariant(date);
    if (family == KindFamily::Time && time.isValid() &&
        (!date.isValid() || date == QDate(1899, 12, 30)))
        return QVariant(time);
    if (family == KindFamily::DateTime && date.isValid())
        return QVariant(QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC));
    return QVariant(text);
}

QVariant dateTimeColumnValue(KindFamily family, const QString& text) {
    QDate date;
    QTime time;
    int microseconds = 0;
    if (!parseDateTimeText(text, &date, &time, &microseconds))
        return QVariant(text);
    return dateTimeColumnValue(family, date, time, microseconds, text);
}

bool sameAssignedValue(const QVariant& assigned, const QVariant& held, Conversion conversion) {
    if (assigned.isNull() || held.isNull())
        return assigned.isNull() && held.isNull();
    const int a = assigned.typeId();
    const int h = held.typeId();
    const auto number = [](int id) {
        return isIntegerType(id) || isFloatType(id) || id == QMetaType::Bool;
    };
    if (number(a) && number(h)) {
        const bool numeric = conversion == Conversion::Integer || conversion == Conversion::Real ||
                             conversion == Conversion::Bit;
        // Outside numeric conversions an integer and a double never match, since such a column
        // keeps whichever type it got.
        if (!numeric && (isFloatType(a) != isFloatType(h)))
            return false; // a column that keeps what it is given would keep the other type
        if (!isFloatType(a) && !isFloatType(h))
            return assigned.toLongLong() == held.toLongLong();
        // When either side is a double, the values compare as doubles, so 3 and 3.0 match in a
        // numeric column.
        return assigned.toDouble() == held.toDouble();
    }
    if (a == QMetaType::QString && h == QMetaType::QString)
        return assigned.toString() == held.toString();
    if (a == QMetaType::QByteArray && h == QMetaType::QByteArray)
        return assigned.toByteArray() == held.toByteArray();
    const bool dateOrTime =
        h == QMetaType::QDate || h == QMetaType::QTime || h == QMetaType::QDateTime;
    // A held date or time matches its neutral text, a held QTime 10:30 matching "10:30:00".
    if (dateOrTime && a == QMetaType::QString)
        return neutralText(held) == assigned.toString();
    // Everything else, such as a QString against a QByteArray of the same text, counts as
    // different.
    return false;
}

int bitFromText(QStringView s) {
    // "1" and "0" must match exactly, so " 1" gives -1; callers trim first.
    if (s == u"1" || s.compare(u"true", Qt::CaseInsensitive) == 0)
        return 1;
    if (s == u"0" || s.compare(u"false", Qt::CaseInsensitive) == 0)
        return 0;
    return -1;
}

} // namespace zuk::db
