#pragma once

namespace zuk {

// Qt's own texts (the edit fields' menu, the standard buttons of the boxes) in Portuguese, from
// the translations installed with Qt. Once per program; without them Qt's texts stay as they
// are and nothing else changes.
void InstalarTraducoesQt();

} // namespace zuk
