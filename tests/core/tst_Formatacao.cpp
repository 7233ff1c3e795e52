/*
 * Tests the conversion of dates and field values to text under the shared format settings in
 * G().formatos. DefinirFormatosReplicacao switches those settings to the replication's separators
 * and formats, and RestaurarSeparadorData sets only the date separator back to '/'.
 * FormatarDataHora expands a pattern whose letter codes are read without regard to case and whose
 * '/' and ':' are replaced by the current separators. TextoValor renders a QVariant according to
 * its FieldKind. Every row first fixes the global formats it needs, since they are shared state
 * and the result depends on them.
 */
#include "apoio/EstadoProcesso.h"
#include "core/Formatacao.h"
#include "core/uGlobals.h"

#include <QTest>

using namespace zuk;
using db::FieldKind;

// FieldKind has to be a registered metatype so that it can serve as a QTest data column; the same
// holds for Momento below.
Q_DECLARE_METATYPE(FieldKind)

namespace {

// The formats a value is converted under: the program's own at start, the replication's as the
// copier sets them, and the replication's after a progress-timer tick put "/" back.
enum class Momento { Inicio, Replicacao, AposTick };

// Resets the formats to their defaults before applying the replication's formats and the tick, so
// a row's result never depends on what an earlier row left in G().
void Aplicar(Momento m) {
    G().formatos = Formatos{};
    if (m != Momento::Inicio)
        DefinirFormatosReplicacao();
    if (m == Momento::AposTick)
        RestaurarSeparadorData();
}

} // namespace

Q_DECLARE_METATYPE(Momento)

class TstFormatacao : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }

    void formatosDaReplicacao() {
        // The 'x' shows that DefinirFormatosReplicacao overwrites the decimal separator instead of
        // leaving it as it was.
        G().formatos.separadorDecimal = QLatin1Char('x');
        DefinirFormatosReplicacao();
        const Formatos& f = G().formatos;
        QCOMPARE(f.separadorDecimal, QLatin1Char('.'));
        QCOMPARE(f.separadorData, QLatin1Char('-'));
        QCOMPARE(f.formatoData, QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(f.separadorHora, QLatin1Char(':'));
        QCOMPARE(f.formatoHora, QStringLiteral("hh:mm:ss"));

        // f is a reference into G(), so it sees the change: only separadorData goes back to '/',
        // while formatoData keeps its dashes and the decimal separator stays '.'.
        RestaurarSeparadorData();
        QCOMPARE(f.separadorData, QLatin1Char('/'));
        QCOMPARE(f.formatoData, QStringLiteral("yyyy-mm-dd"));
        QCOMPARE(f.separadorDecimal, QLatin1Char('.'));
    }

    void formatarDataHora_data() {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("separadorData");
        QTest::addColumn<QString>("separadorHora");
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("esperado");

        // The 7 milliseconds let the milliseconds row tell "zzz", which gives 007, from "z", which
        // gives 7.
        const QDateTime natal(QDate(2024, 12, 25), QTime(14, 30, 5, 7));
        const QDateTime cedo(QDate(2009, 3, 5), QTime(4, 7, 9));
        const QDateTime meiaNoite(QDate(2024, 5, 17), QTime(0, 0));

        // Each '/' in the pattern prints the current date separator, so '-' gives 25-12-2024. MM
        // right after HH means minutes, giving 30, and the underscores are copied as they are.
        QTest::newRow("error-report stamp, separator of a table start")
            << "DD/MM/YYYY HH_MM_SS"
            << "-"
            << ":" << natal << "25-12-2024 14_30_05";
        QTest::newRow("error-report stamp after a timer tick")
            << "DD/MM/YYYY HH_MM_SS"
            << "/"
            << ":" << natal << "25/12/2024 14_30_05";
        QTest::newRow("clock") << "DD/MM/YYYY HH:NN:SS"
                               << "/"
                               << ":" << natal << "25/12/2024 14:30:05";
        QTest::newRow("log file stamp") << "YYYYMMDDHHNNSS"
                                        << "-"
                                        << ":" << natal << "20241225143005";
        QTest::newRow("lower case") << "dd/mm/yyyy hh:nn:ss"
                                    << "/"
                                    << ":" << natal << "25/12/2024 14:30:05";
        QTest::newRow("mixed case") << "Dd/mM/yYyY hH:Nn"
                                    << "/"
                                    << ":" << natal << "25/12/2024 14:30";
        QTest::newRow("no leading zeros") << "d/m/yy h:n:s"
                                          << "/"
                                          << ":" << cedo << "5/3/09 4:7:9";
        QTest::newRow("two-digit year") << "yy"
                                        << "/"
                                        << ":" << cedo << "09";
        // After an hour code, mm means minutes, whether it follows directly or after a colon or a
        // blank.
        QTest::newRow("minutes right after an hour") << "hh:mm"
                                                     << "/"
                                                     << ":" << natal << "14:30";
        QTest::newRow("minutes after an hour and a blank") << "hh mm"
                                                           << "/"
                                                           << ":" << natal << "14 30";
        // With no hour before it, mm means month, giving 12. In the next row the second mm comes
        // after the seconds and again gives the month, since the hour is already past.
        QTest::newRow("month before an hour") << "mm hh"
                                              << "/"
                                              << ":" << natal << "12 14";
        QTest::newRow("month once the hour is past") << "hh:mm:ss mm"
                                                     << "/"
                                                     << ":" << natal << "14:30:05 12";
        QTest::newRow("milliseconds") << "hh:nn:ss.zzz z"
                                      << "/"
                                      << ":" << natal << "14:30:05.007 7";
        // Here '/' becomes the date separator '.' and ':' becomes the time separator 'h', giving
        // 25.12 14h30.
        QTest::newRow("own separators") << "dd/mm hh:nn"
                                        << "."
                                        << "h" << natal << "25.12 14h30";
        // Text in single or double quotes is copied without its quotes, and letters inside it that
        // would otherwise be codes stay as written, so "hh:mm" prints literally.
        QTest::newRow("quoted text copied") << "'Data: 'dd/mm/yyyy \"hh:mm\""
                                            << "-"
                                            << ":" << natal << "Data: 25-12-2024 hh:mm";
        // An unclosed quote copies everything up to the end, and a '/' inside it is not replaced
        // by the separator.
        QTest::newRow("unterminated quote") << "dd 'x/y"
                                            << "-"
                                            << ":" << natal << "25 x/y";
        QTest::newRow("other characters copied") << "[dd]_#é"
                                                 << "/"
                                                 << ":" << natal << "[25]_#é";
        // Day and month names come out in Portuguese and in lower case; dddd is the full weekday
        // and ddd its three-letter short form.
        QTest::newRow("month and day names")
            << "dddd, dd mmm yyyy (mmmm, ddd)"
            << "/"
            << ":" << natal << "quarta-feira, 25 dez 2024 (dezembro, qua)";
        QTest::newRow("short date format") << "ddddd"
                                           << "-"
                                           << ":" << natal << "25-12-2024";
        // The pattern c gives the date and then the time, but leaves the time out when it is
        // exactly midnight.
        QTest::newRow("date and time, time at midnight left out")
            << "c"
            << "/"
            << ":" << meiaNoite << "17/05/2024";
        QTest::newRow("date and time") << "c"
                                       << "/"
                                       << ":" << natal << "25/12/2024 14:30:05";
        QTest::newRow("empty pattern") << ""
                                       << "/"
                                       << ":" << natal << "";
    }

    void formatarDataHora() {
        QFETCH(QString, padrao);
        QFETCH(QString, separadorData);
        QFETCH(QString, separadorHora);
        QFETCH(QDateTime, momento);
        QFETCH(QString, esperado);
        // Only the first character of each separator string is used; every row supplies a single
        // character.
        G().formatos.separadorData = separadorData.at(0);
        G().formatos.separadorHora = separadorHora.at(0);
        QCOMPARE(FormatarDataHora(padrao, momento), esperado);
    }

    void textoValor_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<Momento>("momento");
        QTest::addColumn<QString>("esperado");

        const auto R = Momento::Replicacao;
        const auto I = Momento::Inicio;
        const auto T = Momento::AposTick;

        QTest::newRow("NULL text") << QVariant() << FieldKind::ftString << R << "";
        QTest::newRow("NULL integer") << QVariant() << FieldKind::ftInteger << R << "";
        // A null but typed QDate variant is also rendered as an empty string.
        QTest::newRow("NULL typed")
            << QVariant(QMetaType::fromType<QDate>()) << FieldKind::ftDate << R << "";
        QTest::newRow("text as it is")
            << QVariant(QStringLiteral("ação 'x' \"y\" \t")) << FieldKind::ftString << R
            << QStringLiteral("ação 'x' \"y\" \t");
        QTest::newRow("memo") << QVariant(QStringLiteral("l1\r\nl2")) << FieldKind::ftMemo << R
                              << "l1\r\nl2";

        QTest::newRow("integer") << QVariant(42) << FieldKind::ftInteger << R << "42";
        QTest::newRow("negative smallint") << QVariant(-7) << FieldKind::ftSmallint << I << "-7";
        // 9007199254740993 is 2^53 + 1, which no double can hold exactly, so the expected digits
        // show that large integers never pass through a double.
        QTest::newRow("large integer") << QVariant(Q_INT64_C(9007199254740993))
                                       << FieldKind::ftLargeint << R << "9007199254740993";
        QTest::newRow("large integer held as text")
            << QVariant(QStringLiteral("9007199254740993")) << FieldKind::ftLargeint << R
            << "9007199254740993";
        // A whole-valued double under an integer kind prints with no decimal part.
        QTest::newRow("integer held as a double")
            << QVariant(12.0) << FieldKind::ftInteger << R << "12";

        QTest::newRow("double, replication") << QVariant(12.5) << FieldKind::ftFloat << R << "12.5";
        // The program's own formats use ',' as the decimal separator and the replication's use
        // '.'.
        QTest::newRow("double, program's own")
            << QVariant(12.5) << FieldKind::ftFloat << I << "12,5";
        // Doubles print in the shortest form that reads back to the same value, here 17
        // significant digits.
        QTest::newRow("shortest round trip")
            << QVariant(0.1 + 0.2) << FieldKind::ftFloat << R << "0.30000000000000004";
        QTest::newRow("no thousands separator")
            << QVariant(1500000.0) << FieldKind::ftFloat << I << "1500000";
        // These rows fix the switch between plain and exponent notation: 123456789012345 and
        // 0.00001 stay plain, while 1e20 and 1e-7 take an exponent with a signed two-digit power.
        QTest::newRow("large double")
            << QVariant(123456789012345.0) << FieldKind::ftFloat << R << "123456789012345";
        QTest::newRow("huge double") << QVariant(1e20) << FieldKind::ftFloat << R << "1e+20";
        QTest::newRow("small double") << QVariant(0.00001) << FieldKind::ftFloat << R << "0.00001";
        QTest::newRow("tiny double") << QVariant(1e-7) << FieldKind::ftFloat << R << "1e-07";
        // Negative zero prints as "0" without a sign.
        QTest::newRow("negative zero") << QVariant(-0.0) << FieldKind::ftFloat << R << "0";
        QTest::newRow("negative double")
            << QVariant(-3.75) << FieldKind::ftCurrency << I << "-3,75";
        // A decimal held as text is read as a number, so the trailing zero of "12.50" is dropped.
        QTest::newRow("decimal held as text")
            << QVariant(QStringLiteral("12.50")) << FieldKind::ftBCD << R << "12.5";
        QTest::newRow("currency") << QVariant(1234.5678) << FieldKind::ftCurrency << R
                                  << "1234.5678";
        QTest::newRow("extended") << QVariant(3.25) << FieldKind::ftExtended << R << "3.25";

        QTest::newRow("true") << QVariant(true) << FieldKind::ftBoolean << R << "True";
        QTest::newRow("false") << QVariant(false) << FieldKind::ftBoolean << R << "False";
        // Under ftBoolean the integers 1 and 0 become "True" and "False", just as real booleans
        // do.
        QTest::newRow("bit 1") << QVariant(1) << FieldKind::ftBoolean << R << "True";
        QTest::newRow("bit 0") << QVariant(0) << FieldKind::ftBoolean << R << "False";

        QTest::newRow("date, replication")
            << QVariant(QDate(2024, 5, 17)) << FieldKind::ftDate << R << "2024-05-17";
        QTest::newRow("date, program's own")
            << QVariant(QDate(2024, 5, 17)) << FieldKind::ftDate << I << "17/05/2024";
        // The replication's date format contains literal dashes, so the '/' put back by a tick
        // does not change how dates print.
        QTest::newRow("date after a tick keeps its own dashes")
            << QVariant(QDate(2024, 5, 17)) << FieldKind::ftDate << T << "2024-05-17";
        QTest::newRow("date held as text")
            << QVariant(QStringLiteral("2024-05-17")) << FieldKind::ftDate << R << "2024-05-17";
        QTest::newRow("time") << QVariant(QTime(14, 30, 0)) << FieldKind::ftTime << R << "14:30:00";
        QTest::newRow("time held as text")
            << QVariant(QStringLiteral("08:05:09")) << FieldKind::ftTime << I << "08:05:09";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5)))
                                   << FieldKind::ftDateTime << R << "2024-05-17 14:30:05";
        QTest::newRow("date-time, program's own")
            << QVariant(QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5))) << FieldKind::ftDateTime
            << I << "17/05/2024 14:30:05";
        // A date-time at midnight prints as its date only; the next row shows that 500
        // milliseconds alone still count as midnight.
        QTest::newRow("date-time at midnight")
            << QVariant(QDateTime(QDate(2024, 5, 17), QTime(0, 0))) << FieldKind::ftDateTime << R
            << "2024-05-17";
        QTest::newRow("date-time with only milliseconds")
            << QVariant(QDateTime(QDate(2024, 5, 17), QTime(0, 0, 0, 500)))
            << FieldKind::ftTimeStamp << R << "2024-05-17";
        QTest::newRow("date-time held as text")
            << QVariant(QStringLiteral("2024-05-17 14:30:05")) << FieldKind::ftDateTime << R
            << "2024-05-17 14:30:05";

        // Each byte becomes the character with the same code, Latin-1 style, with NUL kept, so no
        // byte is lost or merged.
        QTest::newRow("bytes as Latin-1")
            << QVariant(QByteArray("\x00\xff\x41\xe7", 4)) << FieldKind::ftBytes << R
            << QString(QChar(0)) + QChar(0xff) + QLatin1Char('A') + QChar(0xe7);
        QTest::newRow("blob as Latin-1")
            << QVariant(QByteArray("a\r\nb")) << FieldKind::ftBlob << R << "a\r\nb";
        // An unknown kind still formats a double under the current formats and passes text through
        // unchanged.
        QTest::newRow("unknown kind, double")
            << QVariant(2.5) << FieldKind::ftUnknown << R << "2.5";
        QTest::newRow("unknown kind, text")
            << QVariant(QStringLiteral("x")) << FieldKind::ftUnknown << R << "x";
    }

    void textoValor() {
        QFETCH(QVariant, valor);
        QFETCH(FieldKind, kind);
        QFETCH(Momento, momento);
        QFETCH(QString, esperado);
        Aplicar(momento);
        QCOMPARE(TextoValor(valor, kind), esperado);
    }
};

QTEST_GUILESS_MAIN(TstFormatacao)
#include "tst_Formatacao.moc"
