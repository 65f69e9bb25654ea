#pragma once
// Forms that may be taller or wider than the window they sit in: the form scrolls, the
// window keeps a size at which a row can still be read.
class QWidget;
class QScrollArea;

namespace zid::gui {

// A scroll area showing `content`, resizing it to its width when there is room.
QScrollArea* formScrollArea(QWidget* content, QWidget* parent = nullptr);

// Makes `content` the scrolling body of `view` (which must have no layout yet).
void placeInScrollArea(QWidget* view, QWidget* content);

}  // namespace zid::gui
