#include "app/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "app/mdi_placement.h"

namespace zid::gui {

namespace {

QMessageBox::StandardButton standard(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Stop:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Waits for the main window to be active again (the window system gives it back after the
// box), then gives the focus to the sub-window.
class RefocusOnActivation : public QObject {
  public:
    RefocusOnActivation(QMdiSubWindow* sub, QPointer<QWidget> focused)
        : QObject(sub), sub_(sub), focused_(std::move(focused)) {
        sub->window()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched == sub_->window()) {
            QTimer::singleShot(0, sub_,
                               [sub = sub_, focused = focused_] { focusSubWindow(*sub, focused); });
            deleteLater();
        }
        return false;
    }

  private:
    QMdiSubWindow* sub_;
    QPointer<QWidget> focused_;
};

// A closed box hands the focus back to whatever the main window had last. A message of an
// MDI window returns to that window instead: after a message shown as a window opens, the
// next keys would otherwise go to the window that was active before it.
void giveFocusBack(const QPointer<QWidget>& parent, const QPointer<QWidget>& focused) {
    QMdiSubWindow* sub = nullptr;
    for (QWidget* w = parent; w && !sub; w = w->parentWidget())
        sub = qobject_cast<QMdiSubWindow*>(w);
    if (!sub) return;
    if (sub->window()->isActiveWindow())
        focusSubWindow(*sub, focused);
    else
        new RefocusOnActivation(sub, focused);
}

}  // namespace

QString defaultSuffix(const QString& filter) {
    const qsizetype star = filter.indexOf("*.");
    if (star < 0) return {};
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    return filter.mid(star + 2, end - star - 2);
}

Answer QtPrompts::ask(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                      const std::vector<Answer>& buttons, Answer defaultButton) {
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, parent);
    for (Answer a : buttons) box.addButton(standard(a));
    box.setDefaultButton(standard(defaultButton));
    box.setEscapeButton(standard(buttons.size() > 1 ? buttons.back() : buttons.front()));
    const QPointer<QWidget> owner(parent);
    const QPointer<QWidget> focused(QApplication::focusWidget());
    const int result = box.exec();
    giveFocusBack(owner, focused);
    for (Answer a : buttons)
        if (result == standard(a)) return a;
    return buttons.back();
}

QString QtPrompts::openFileName(QWidget* parent, const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter, nullptr,
                                        QFileDialog::ReadOnly);
}

QString QtPrompts::saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                const QString& name) {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    dialog.selectFile(name);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace zid::gui
