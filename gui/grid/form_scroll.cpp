#include "gui/grid/form_scroll.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace zid::gui {

QScrollArea* formScrollArea(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName("formScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes to the controls: the area itself would take a stop where nothing shows focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    // As wide as the form with a scroll bar beside it, and a few rows high.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rowHeight = content->fontMetrics().height() + 10;
    scroll->setMinimumSize(content->minimumSizeHint().width() + bar + 4,
                           std::min(content->minimumSizeHint().height(), 5 * rowHeight));
    return scroll;
}

void placeInScrollArea(QWidget* view, QWidget* content) {
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(formScrollArea(content, view));
}

}  // namespace zid::gui
