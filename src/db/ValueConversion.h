#pragma once

#include "FieldKind.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace zuk::db {

// The kind table's conversion of a column of the kind.
Conversion conversionForColumn(FieldKind columnKind);

// The kind that a value of a Qt type stands for: text, 32- or 64-bit integer, boolean, double,
// date, time, date-time, bytes (blob); ftUnknown for anything else, a null QVariant included.
FieldKind kindOfValueType(int metaTypeId);

// Kinds of the text family (strings, memos, fixed chars, guids).
bool isTextKind(FieldKind kind);

// Qt types that hold an integer (of any width, signed or not) or a floating-point number.
bool isIntegerType(int metaTypeId);
bool isFloatType(int metaTypeId);

// A value declared with a kind, before any column sees it: text kinds give text, integer kinds
// integers, float kinds doubles, blob kinds bytes; date and time values stay as they are; a
// value that does not fit its kind is kept as given.
QVariant valueForKind(FieldKind kind, const QVariant& value);

// The value as the column stores it. A text that cannot be converted is kept as given, so
// nothing is lost. The result holds a null, a qlonglong, a double, a QString or a QByteArray
// (a blob, or for a text column the text's own bytes, stored as they are); with
// Conversion::None it may still hold a date, time or other value, which the backend then writes
// as text.
QVariant valueForColumn(Conversion conversion, const QVariant& value);

// Texts of dates and times as the embedded database keeps them: "yyyy-MM-dd", "HH:mm:ss" and
// "yyyy-MM-dd HH:mm:ss", with ".zzz" only when the milliseconds are not zero, or ".zzzzzz" when
// there are microseconds beyond them. A QTime holds milliseconds only, so `microseconds` carries
// the rest (0 to 999): the server's TIME and TIMESTAMP hold microseconds.
QString dateText(QDate date);
QString timeText(QTime time, int microseconds = 0);
// an invalid time is midnight
QString dateTimeText(QDate date, QTime time, int microseconds = 0);
QString dateTimeText(const QDateTime& dateTime);
// The text of any value, with "." as the decimal separator and the date texts above.
QString neutralText(const QVariant& value);

// Reading a date or time stored as text: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss[.f...]" (also with
// "T"), or "HH:mm:ss[.f...]". The fraction gives the time's milliseconds and, in `microseconds`
// when asked for, the microseconds beyond them; digits past the sixth are dropped. Returns false
// when the text is none of these.
bool parseDateTimeText(QStringView text, QDate* date, QTime* time, int* microseconds = nullptr);

// The date and time parts of a value that holds a date, a time, a date-time or such a text (a
// part the value lacks stays invalid); false when it holds none of these.
bool dateTimeParts(const QVariant& value, QDate* date, QTime* time, int* microseconds = nullptr);

// The value of a date, time or date-time column (`family` says which) as the data layer hands it
// out: a QDate, a QTime (a time kept on the day zero 1899-12-30 is a time of day) or a QDateTime
// (a wall-clock time without a zone, held as Qt::UTC so that no clock change can shift or drop
// it) when the parts fit the column and hold nothing finer than milliseconds; else `text`, the
// value as the database gave it, whole.
QVariant dateTimeColumnValue(KindFamily family, QDate date, QTime time, int microseconds,
                             const QString& text);
// The same from the stored text alone.
QVariant dateTimeColumnValue(KindFamily family, const QString& text);

// Whether a column converting as `conversion` that reads `held` holds `assigned`, a value as
// valueForColumn() gives it for that column: NULL with NULL, numbers by value in a numeric
// column, texts and bytes exactly, dates and times by their texts. False when in doubt.
bool sameAssignedValue(const QVariant& assigned, const QVariant& held, Conversion conversion);

// Texts the server takes for a bit: "1"/"0", "True"/"False" (any case). -1 when neither.
int bitFromText(QStringView text);

} // namespace zuk::db
