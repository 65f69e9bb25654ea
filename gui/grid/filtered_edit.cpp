/*
 * A line edit whose typed and pasted characters go one at a time through filterCharacter. Given
 * the text, cursor or selection and the locale's decimal point, the filter refuses a character or
 * names the one to insert. Keys without printable text, or with Ctrl or Alt, go to QLineEdit
 * unchanged. The context menu's Paste is rerouted to the same filtered path. Select-all on focus
 * waits one event-loop turn, and a key press cancels it.
 */
#include "gui/grid/filtered_edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"

namespace zid::gui {

FilteredEdit::FilteredEdit(int filterType, QWidget* parent)
    : QLineEdit(parent), filter_(filterType) {}

void FilteredEdit::keyPressEvent(QKeyEvent* event) {
    // Any key cancels a select-all still waiting from focusInEvent.
    selectPending_ = false;
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    const QString typed = event->text();
    // Backspace, arrows and Ctrl or Alt shortcuts fail this test and keep QLineEdit's handling.
    const bool character = !typed.isEmpty() && typed[0].unicode() >= 0x20 &&
                           typed[0].unicode() != 0x7F &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : typed) typeCharacter(c);
}

bool FilteredEdit::typeCharacter(QChar c) {
    // Beyond ASCII there is nothing any class takes: the radio stores one byte a character.
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return false;
    const std::string text = this->text().toStdString();
    // With "123" and "2" selected, the state is start 1, length 1; with no selection, it is the
    // cursor position and 0.
    EditState state{text, hasSelectedText() ? selectionStart() : cursorPosition(),
                    hasSelectedText() ? static_cast<int>(selectedText().size()) : 0};
    const auto accepted =
        filterCharacter(filter_, static_cast<char>(c.unicode()), state, localeDecimalPoint());
    // The inserted character is the filter's, which may differ from the one typed; insert replaces
    // any selection.
    if (accepted) insert(QString(QChar(*accepted)));
    return accepted.has_value();
}

void FilteredEdit::paste() {
    // Pasted text is typed in, character by character, so it passes the same filter.
    const QString text = QGuiApplication::clipboard()->text().split('\n').value(0);
    for (const QChar c : text) typeCharacter(c);
}

void FilteredEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions())
        if (action->objectName() == "edit-paste") {
            // Cuts the standard unfiltered paste, so the menu item only runs the filtered one.
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, &FilteredEdit::paste);
        }
    // popup does not block, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool FilteredEdit::event(QEvent* event) {
    // Ctrl+A selects the text being typed; the menu's Ctrl+A (Save As) waits outside fields.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        // Accepting the override makes Ctrl+A arrive as a key press to the edit, not as the
        // application's shortcut.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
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
