/*
 * Combines a FilteredEdit with two arrow buttons and only reports what the user asks for.
 * committed carries the text when editing finishes; stepped carries +1 or -1 for each arrow click
 * or plain Up/Down key, and the owner applies the step and shows the result through setText.
 */
#include "gui/grid/spin_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zid::gui {

SpinEdit::SpinEdit(int filterType, int maxLength, QWidget* parent)
    : QWidget(parent), limit_(maxLength) {
    edit_ = new FilteredEdit(filterType, this);
    if (maxLength > 0) edit_->setMaxLength(maxLength);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(16, 11);
        b->setAutoRepeat(true);
        // The buttons take no focus, so clicking an arrow leaves the edit focused and does not end
        // its editing; auto-repeat turns a held arrow into repeated steps.
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_, 1);
    layout->addLayout(arrows);
    // Focus given to this widget goes to the edit.
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::editingFinished, this, [this] { emit committed(edit_->text()); });
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    edit_->installEventFilter(this);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the edit step as the arrows do, while the arrows are there to click.
    if (watched == edit_ && event->type() == QEvent::KeyPress && !up_->isHidden() &&
        up_->isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain or keypad arrows step; with Shift, Ctrl and the like, the key goes to the
        // edit.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                emit stepped(1);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                emit stepped(-1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::setText(const QString& text) {
    // setLimit takes effect only here. With a limit of 3, showing Continuous raises the maximum
    // length to 10 so nothing is cut; a limit of 0 leaves the QLineEdit default of 32767.
    edit_->setMaxLength(limit_ > 0 ? std::max<int>(limit_, static_cast<int>(text.size())) : 32767);
    edit_->setText(text);
}

void SpinEdit::setIds(const QString& editId, const QString& spinId) {
    edit_->setObjectName(editId);
    setObjectName(spinId);
    up_->setObjectName(spinId + "up");
    down_->setObjectName(spinId + "down");
}

}  // namespace zid::gui
