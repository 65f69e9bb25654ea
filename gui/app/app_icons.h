#pragma once
// The program's own icons, drawn rather than stored so they stay sharp at any size: the
// program, each editor window, and the toolbar's printer.
#include <QIcon>

namespace zid::gui {

QIcon programIcon();
// The icon of an editor window, told apart by its command.
QIcon editorIcon(int command);
// The printer of the Print command: the desktop theme's, else a drawn one.
QIcon printerIcon();

}  // namespace zid::gui
