#pragma once

#include <QString>
#include <QStringList>

namespace zuk {

// Splits a comma-separated column list the way the plan writes them: at commas and at blanks
// (spaces, tabs, line breaks), the blanks around a name dropped. A name in double quotes may
// hold blanks and commas and is taken without its quotes (a doubled quote inside stands for
// one). Two commas in a row, or a comma at either end, give an empty name; an empty text gives
// no name at all.
QStringList DividirLista(const QString& lista);

// True when `campo` is one of the names of `ignorar`, whatever the letter case.
bool CampoIgnorado(const QString& campo, const QStringList& ignorar);

} // namespace zuk
