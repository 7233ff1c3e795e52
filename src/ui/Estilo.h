#pragma once

#include <QString>

namespace zuk {

// The look shared by every screen: buttons, edits, bars.
QString EstiloJanela();

} // namespace zuk
