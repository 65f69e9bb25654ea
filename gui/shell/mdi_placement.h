#pragma once
// Where editor windows go in the MDI area: fully inside its visible part when they open,
// and side by side or one under the other without squeezing a form below its minimum.
#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zid::gui {

// Shrinks the window to the visible area (not below its minimum size) and moves it in so
// that no edge lies outside; a window larger than the area sits at the top left.
void fitIntoArea(QMdiSubWindow& window, const QMdiArea& area);

// Tiles the open, not minimised windows: Qt::Vertical stacks them one under the other,
// Qt::Horizontal puts them side by side. A window keeps at least its minimum size; the
// area scrolls to what does not fit.
void tileWindows(QMdiArea& area, Qt::Orientation direction);

// Cascades the open, not minimised windows from the top left, each one a title bar lower
// and to the right of the one behind it, the active window in front. Each keeps its size
// as far as the area allows (never below its minimum), so every title bar shows.
void cascadeWindows(QMdiArea& area);

// Gives the keyboard to a window: it becomes the active one, and the focus goes to
// `previous` when that lies in it, else stays where it is in it, else goes to its first
// control that takes the focus (a hidden tab bar does not).
void focusSubWindow(QMdiSubWindow& sub, QWidget* previous = nullptr);

}  // namespace zid::gui
