#pragma once
// The program's own icons, drawn rather than stored so they stay sharp at any size: the
// program, each editor window, and the toolbar's printer.
#include <QIcon>
#include <QStyle>

namespace zid::gui {

QIcon programIcon();
// The icon of an editor window, told apart by its command.
QIcon editorIcon(int command);
// The printer of the Print command: the desktop theme's, else a drawn one.
QIcon printerIcon();
// The style's standard icon, the same pixels as QStyle::standardIcon, but each of its image
// sizes is decoded when a pixmap of that size is first asked for: the style decodes every
// size at once, and the large ones cost the start-up most of its icon time.
QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap which);

}  // namespace zid::gui
