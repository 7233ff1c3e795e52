#pragma once

class QWidget;

namespace zuk {

// The screens give font sizes in pixels of a 96-dpi display (a "Verdana 11" label is 11 pixels
// high whatever the display's density); the .ui files carry those numbers as sizes. This
// turns every size set on `raiz` and its children into that pixel size.
void AjustarFontes(QWidget* raiz);

// Verdana where the machine has it, else the closest wide sans-serif it has.
void RegistrarFonteVerdana();

} // namespace zuk
