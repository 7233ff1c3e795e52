#pragma once

class QWidget;

namespace zuk {

// Every switch under `raiz` takes its caption label ("lbl" and the switch's name) as a part of
// itself, as a check box does its text: a click on the caption flips the switch and gives it
// the focus.
void LigarLegendasDasChaves(QWidget* raiz);

} // namespace zuk
