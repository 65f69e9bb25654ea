/*
 * Keeps MDI sub-windows inside the visible part of the area. fitIntoArea shrinks one window to the
 * viewport, never below its minimum size, and moves it back into view. tileWindows lays the
 * non-minimized windows side by side or stacked. Each window gets an equal share of the viewport
 * or its own minimum, whichever is larger.
 */
#include "app/mdi_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace zid::gui {

void fitIntoArea(QMdiSubWindow& window, const QMdiArea& area) {
    const QSize visible = area.viewport()->size();
    // The window is bounded by the viewport first and then expanded, so its minimum wins when the
    // viewport is smaller.
    const QSize size = window.size()
                           .boundedTo(visible)
                           .expandedTo(window.minimumSizeHint())
                           .expandedTo(window.minimumSize());
    QPoint at = window.pos();
    // The max with 0 is applied last, which keeps the left edge visible when the window is wider
    // than the viewport. For example, a viewport of 400 and a width of 500 give min(x, -100), then
    // 0.
    at.setX(std::max(0, std::min(at.x(), visible.width() - size.width())));
    at.setY(std::max(0, std::min(at.y(), visible.height() - size.height())));
    window.setGeometry(QRect(at, size));
}

void tileWindows(QMdiArea& area, Qt::Orientation direction) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area.subWindowList())
        if (!w->isMinimized()) windows << w;
    if (windows.isEmpty()) return;
    const bool stacked = direction == Qt::Vertical;
    QSize visible = area.viewport()->size();
    const int n = static_cast<int>(windows.size());
    auto least = [](QMdiSubWindow* w) { return w->minimumSizeHint().expandedTo(w->minimumSize()); };
    // When the windows will not fit along, the area's scroll bar takes room across.
    int needed = 0;
    // For example, three stacked windows in 600 pixels with minimum heights 150, 250 and 150 need
    // 200 + 250 + 200 = 650 > 600, so the vertical scroll bar's width is taken off the usable
    // width.
    for (QMdiSubWindow* w : windows)
        needed += stacked ? std::max(visible.height() / n, least(w).height())
                          : std::max(visible.width() / n, least(w).width());
    if (stacked && needed > visible.height())
        visible.rwidth() -= area.verticalScrollBar()->sizeHint().width();
    if (!stacked && needed > visible.width())
        visible.rheight() -= area.horizontalScrollBar()->sizeHint().height();
    int along = 0;
    for (QMdiSubWindow* w : windows) {
        // showNormal is called first so that minimized-state or maximized windows are placed as
        // normal ones.
        w->showNormal();
        QRect r;
        if (stacked) {
            const int h = std::max(visible.height() / n, least(w).height());
            r = QRect(0, along, std::max(visible.width(), least(w).width()), h);
            along += h;
        } else {
            const int width = std::max(visible.width() / n, least(w).width());
            r = QRect(along, 0, width, std::max(visible.height(), least(w).height()));
            along += width;
        }
        w->setGeometry(r);
    }
}

}  // namespace zid::gui
