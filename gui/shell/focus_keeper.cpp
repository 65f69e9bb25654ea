#include "gui/shell/focus_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include "gui/shell/mdi_placement.h"

namespace zid::gui {

namespace {

// Menus, drop-down lists and tooltips come and go without taking the keyboard.
bool takesKeys(const QWidget* w) {
    switch (w->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
            return false;
        default:
            return true;
    }
}

QMdiSubWindow* subWindowOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

}  // namespace

FocusKeeper::FocusKeeper(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
    qApp->installEventFilter(this);
}

FocusKeeper::~FocusKeeper() {
    qApp->removeEventFilter(this);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_ && event->type() == QEvent::WindowActivate) {
        // Active with the keys nowhere (its focus widget went with a window closed while it
        // was inactive): they go to the active editor window.
        QTimer::singleShot(0, this, [this] {
            QWidget* focus = QApplication::focusWidget();
            if (main_->isActiveWindow() && (!focus || !focus->isVisible())) keysToActiveEditor();
        });
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowActivate && w->isWindow() && w != main_ && takesKeys(w) &&
        !w->isVisible()) {
        // The window system activated a window after it had closed (its activation was still
        // on the way when a quick key closed it): nothing of ours would have the keys.
        const auto it = closedUnseen_.find(w);
        const Before before = it != closedUnseen_.end() ? it->second : Before{main_, {}, {}};
        if (it != closedUnseen_.end()) closedUnseen_.erase(it);
        QTimer::singleShot(0, this, [this, before] { giveBack(before); });
        return false;
    }
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    if (!w->isWindow() || w == main_) return false;
    if (event->type() == QEvent::Show) {
        if (takesKeys(w)) opened(w);
    } else {
        closed(w);
    }
    return false;
}

void FocusKeeper::opened(QWidget* window) {
    if (open_.count(window)) return;
    closedUnseen_.erase(window);
    QWidget* active = QApplication::activeWindow();
    // Nothing active (the splash at start-up, a window manager that has not caught up):
    // the keys belong to the main window.
    if (!active || active == window) active = main_;
    QWidget* focus = active->focusWidget();
    // Before the window system has made the dialog active, the focus is still the caller's.
    if (QWidget* f = QApplication::focusWidget(); f && active->isAncestorOf(f)) focus = f;
    open_[window] = Before{active, focus, window->parentWidget()};
    // A window deleted while shown may send no hide event.
    connect(window, &QObject::destroyed, this, [this, window] {
        closed(window);
        closedUnseen_.erase(window);
    });
}

void FocusKeeper::closed(QWidget* window) {
    const auto it = open_.find(window);  // the key only: the window may be gone
    if (it == open_.end()) return;
    const Before before = it->second;
    open_.erase(it);
    // A window closing in the background (the help window while the user works elsewhere)
    // leaves the keys where they are.
    if (QWidget* active = QApplication::activeWindow(); active && active != window) {
        closedUnseen_[window] = before;
        return;
    }
    // After the closing event is done; whatever opens in the meantime (the next message of
    // a sequence) takes its place and hands back in turn.
    QTimer::singleShot(0, this, [this, before] { giveBack(before); });
}

void FocusKeeper::giveBack(const Before& before) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* target = before.window;
    if (!target || !target->isVisible()) target = main_;
    if (modal && modal != target) return;  // another dialog has the keys now
    if (!target->isVisible()) return;
    if (QApplication::activeWindow() != target) {
        if (target != main_) target->raise();
        target->activateWindow();
    }
    QWidget* focus = before.focus;
    if (focus && (!target->isAncestorOf(focus) || !focus->isVisible())) focus = nullptr;
    // A message of an MDI window shown in front of the main window returns to that window:
    // it is the one the message was about, even when it opened only just now.
    if (target == main_) {
        if (QMdiSubWindow* sub = subWindowOf(before.owner)) {
            focusSubWindow(*sub, focus);
            return;
        }
        if (QMdiSubWindow* sub = subWindowOf(focus)) {
            focusSubWindow(*sub, focus);
            return;
        }
    }
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
    else if (target == main_)
        keysToActiveEditor();  // what had them is gone (windows closed and opened anew)
    // Any other window gives the focus to its first control as it becomes active.
}

void FocusKeeper::keysToActiveEditor() {
    auto* frame = qobject_cast<QMainWindow*>(main_);
    auto* area = frame ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
    if (QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr) focusSubWindow(*sub);
}

}  // namespace zid::gui
