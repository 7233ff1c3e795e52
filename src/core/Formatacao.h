#pragma once

#include "db/FieldKind.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zuk {

// Date-time formatting with the classic pattern letters: yyyy/yy, mm/m (minutes right after
// an hour), dd/d, hh/h, nn/n, ss/s, zzz; "/" and ":" stand for the current date and time
// separators of G().formatos; letters in either case; text in quotes is copied.
QString FormatarDataHora(const QString& padrao, const QDateTime& momento);

// ISO 8601 with milliseconds and the offset from UTC ("2026-12-12T21:03:44.120-03:00"), for the
// records other programs read.
QString TextoIso8601(const QDateTime& momento);

// A value as text under the current formats, as the replication shows and binds it: numbers
// with the decimal separator, dates with the short date format, times with the long time
// format, date-times as date, blank, time (time left out at midnight), booleans as
// "True"/"False", NULL as empty text.
QString TextoValor(const QVariant& valor, db::FieldKind kind);

} // namespace zuk
