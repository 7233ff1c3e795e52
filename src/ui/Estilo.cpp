/*
 * Returns one style sheet, applied to the main window so every screen inherits it. Buttons are
 * blue and rounded and turn orange when pressed or checked, and flat buttons are drawn as links.
 * Edits and combo boxes are bordered and white, progress chunks are green, and the tab pane is
 * translucent.
 */
#include "Estilo.h"

namespace zuk {

QString EstiloJanela() {
    // Pseudo-state rules such as :hover, :flat and :focus refine the plain QPushButton rule. The
    // combo box's drop-down list is a separate view, so it needs its own rules, including the
    // colors of the selected item.
    return QStringLiteral(R"(
QPushButton { background: #1F5F9F; color: white; border: 1px solid #174B7E; border-radius: 6px;
              padding: 2px 8px; }
QPushButton:hover { background: #2A74BF; }
QPushButton:pressed, QPushButton:checked { background: #F08A24; border-color: #C96F16; }
QPushButton:flat { background: transparent; color: #1F5F9F; border: none; }
QPushButton:flat:hover { text-decoration: underline; }
QPushButton:focus { border: 2px solid #F5B335; }
QPushButton:flat:focus { border: 1px solid #1F5F9F; border-radius: 4px; }
QToolButton { border: none; background: transparent; }
QToolButton:hover { background: rgba(0, 0, 0, 18); border-radius: 6px; }
QLineEdit { border: 1px solid #AAB4C0; border-radius: 4px; padding: 1px 6px; background: white; }
QLineEdit:focus { border-color: #1F5F9F; }
QComboBox { border: 1px solid #AAB4C0; border-radius: 4px; padding: 1px 6px; background: white; }
QComboBox:focus { border-color: #1F5F9F; }
QComboBox QAbstractItemView { border: 1px solid #AAB4C0; background: white; outline: 0; }
QComboBox QAbstractItemView::item { min-height: 22px; color: black; }
QComboBox QAbstractItemView::item:selected { background: #1F5F9F; color: white; }
QProgressBar { border: 1px solid #AAB4C0; border-radius: 3px; background: white; }
QProgressBar::chunk { background: #2E9E4F; border-radius: 2px; }
QTabWidget::pane { border: 1px solid #C8CED6; border-radius: 6px; background: rgba(255, 255, 255, 200); }
QTabBar::tab { padding: 4px 14px; }
)");
}

} // namespace zuk
