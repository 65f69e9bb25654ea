#include "app/mdi_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zid::gui {

void fitIntoArea(QMdiSubWindow& window, const QMdiArea& area) {
    const QSize visible = area.viewport()->size();
    const QSize size = window.size()
                           .boundedTo(visible)
                           .expandedTo(window.minimumSizeHint())
                           .expandedTo(window.minimumSize());
    QPoint at = window.pos();
    at.setX(std::max(0, std::min(at.x(), visible.width() - size.width())));
    at.setY(std::max(0, std::min(at.y(), visible.height() - size.height())));
    window.setGeometry(QRect(at, size));
}

void tileWindows(QMdiArea& area, Qt::Orientation direction) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area.subWindowList())
        if (!w->isMinimized()) windows << w;
    if (windows.isEmpty()) return;
    const QSize visible = area.viewport()->size();
    const int n = static_cast<int>(windows.size());
    int along = 0;
    for (QMdiSubWindow* w : windows) {
        w->showNormal();
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        QRect r;
        if (direction == Qt::Vertical) {
            const int h = std::max(visible.height() / n, least.height());
            r = QRect(0, along, std::max(visible.width(), least.width()), h);
            along += h;
        } else {
            const int width = std::max(visible.width() / n, least.width());
            r = QRect(along, 0, width, std::max(visible.height(), least.height()));
            along += width;
        }
        w->setGeometry(r);
    }
}

}  // namespace zid::gui
