#include "grid/filtered_edit.h"

#include <QKeyEvent>
#include <QTimer>

#include "grid/char_filter.h"
#include "model/numeric_text.h"

namespace zid::gui {

FilteredEdit::FilteredEdit(int filterType, QWidget* parent)
    : QLineEdit(parent), filter_(filterType) {}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
    selectPending_ = false;
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 0x20 &&
                           typed[0].unicode() < 0x7F &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const std::string text = this->text().toStdString();
    EditState state{text, hasSelectedText() ? selectionStart() : cursorPosition(),
                    hasSelectedText() ? static_cast<int>(selectedText().size()) : 0};
    const auto accepted = filterCharacter(filter_, static_cast<char>(typed[0].unicode()), state,
                                          localeDecimalPoint());
    if (accepted) insert(QString(QChar(*accepted)));
}

void FilteredEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (selectPending_) selectAll();
        selectPending_ = false;
    });
}

}  // namespace zid::gui
