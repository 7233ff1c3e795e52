#pragma once

#include <QString>

namespace zuk {

// A text written into SQL as a literal: enclosed in single quotes, every single quote inside
// doubled, so the text stays one literal whatever it holds.
QString LiteralSQL(const QString& texto);

} // namespace zuk
