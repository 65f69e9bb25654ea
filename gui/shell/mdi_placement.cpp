/*
 * Places MDI subwindows inside the area's viewport: fitting one window, tiling the ones not
 * minimised along one direction, cascading them with the active window in front, and moving
 * keyboard focus into a window. Every placement measures against the viewport size, and no window
 * is ever set below the larger of its minimumSizeHint and minimumSize, so the area's scroll bars
 * take what does not fit. Tiling and cascading call showNormal on each window before setGeometry,
 * so maximised windows are restored first.
 */
#include "gui/shell/mdi_placement.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

namespace zid::gui {

void fitIntoArea(QMdiSubWindow& window, const QMdiArea& area) {
    const QSize visible = area.viewport()->size();
    // The minimum wins over the viewport: a 500x100 window with a 350x50 minimum in a 300x200
    // viewport becomes 350x100.
    const QSize size = window.size()
                           .boundedTo(visible)
                           .expandedTo(window.minimumSizeHint())
                           .expandedTo(window.minimumSize());
    QPoint at = window.pos();
    // The inner min pulls the window back inside, and the outer max pins it to 0 when it is wider
    // than the viewport. With the numbers above, min(x, 300 - 350) = -50, which gives x = 0.
    at.setX(std::max(0, std::min(at.x(), visible.width() - size.width())));
    at.setY(std::max(0, std::min(at.y(), visible.height() - size.height())));
    window.setGeometry(QRect(at, size));
}

void tileWindows(QMdiArea& area, Qt::Orientation direction) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area.subWindowList())
        if (!w->isMinimized()) windows << w;
    // With nothing to tile, the layout is left alone, which also avoids dividing by zero below.
    if (windows.isEmpty()) return;
    const bool stacked = direction == Qt::Vertical;
    QSize visible = area.viewport()->size();
    const int n = static_cast<int>(windows.size());
    auto least = [](QMdiSubWindow* w) { return w->minimumSizeHint().expandedTo(w->minimumSize()); };
    // When the windows will not fit along, the area's scroll bar takes room across.
    int needed = 0;
    // Example: three stacked windows in a 600-pixel-high viewport with 250-pixel minima need 750
    // pixels. The vertical scroll bar will show, so its width is taken from the width each window
    // gets.
    for (QMdiSubWindow* w : windows)
        needed += stacked ? std::max(visible.height() / n, least(w).height())
                          : std::max(visible.width() / n, least(w).width());
    if (stacked && needed > visible.height())
        visible.rwidth() -= area.verticalScrollBar()->sizeHint().width();
    if (!stacked && needed > visible.width())
        visible.rheight() -= area.horizontalScrollBar()->sizeHint().height();
    int along = 0;
    for (QMdiSubWindow* w : windows) {
        w->showNormal();
        QRect r;
        if (stacked) {
            // With the numbers above, each height is max(200, 250) = 250, so the windows sit at 0,
            // 250 and 500.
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

void cascadeWindows(QMdiArea& area) {
    QList<QMdiSubWindow*> windows;
    // Windows are taken in stacking order with the active one left out, so it can be added last.
    for (QMdiSubWindow* w : area.subWindowList(QMdiArea::StackingOrder))
        if (!w->isMinimized() && w != area.activeSubWindow()) windows << w;
    if (QMdiSubWindow* active = area.activeSubWindow(); active && !active->isMinimized())
        windows << active;  // last, so in front
    if (windows.isEmpty()) return;
    const QSize visible = area.viewport()->size();
    // Each step moves by a title bar plus a frame width, so every title bar stays visible under
    // the window in front of it.
    const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                           windows.front()) +
                     windows.front()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    int offset = 0;
    for (QMdiSubWindow* w : windows) {
        w->showNormal();
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        // Back to the top left when the next place would leave no room for the window.
        if (offset > 0 && (offset + least.width() > visible.width() ||
                           offset + least.height() > visible.height()))
            offset = 0;
        // The size is capped by the room left from the offset, then raised to the minimum again.
        const QSize size = w->size()
                               .boundedTo(visible - QSize(offset, offset))
                               .expandedTo(least);
        w->setGeometry(QRect(QPoint(offset, offset), size));
        // Raising in list order leaves the last window, the active one, on top.
        w->raise();
        offset += step;
    }
}

void focusSubWindow(QMdiSubWindow& sub, QWidget* previous) {
    // A window outside an area or without a content widget is left alone.
    if (!sub.mdiArea() || !sub.widget()) return;
    sub.mdiArea()->setActiveSubWindow(&sub);
    if (previous && sub.isAncestorOf(previous)) {
        previous->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The main window's own focus widget, not the application's: while another window is
    // active (the tree, a message just closing) setFocus only sets the one the main window
    // gives the keys to when it is active again.
    if (sub.isAncestorOf(sub.window()->focusWidget())) return;
    // The walk follows the focus chain from the content widget until it comes back to it. After
    // each setFocus it checks where the focus actually went and tries the next widget when it did
    // not land inside the window.
    for (QWidget* w = sub.widget()->nextInFocusChain(); w && w != sub.widget();
         w = w->nextInFocusChain())
        if (sub.isAncestorOf(w) && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            if (sub.isAncestorOf(sub.window()->focusWidget())) return;
        }
}

}  // namespace zid::gui
