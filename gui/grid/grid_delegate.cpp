/*
 * Builds, fills and commits the grid's cell editors from the spec the table model gives each cell,
 * and turns Tab, Enter and Esc into the view's commit and close signals. createEditor makes a
 * FilteredEdit or a QComboBox (an editable one gets a FilteredEdit as its text part), and
 * setEditorData loads the cell's EditRole text into it. setModelData hands the result back either
 * as a list position under GridTableModel::ChoiceRole or as typed text under Qt::EditRole. The
 * editable list's text part also has this delegate as its event filter, and owningEditor maps its
 * events back to the combo so both report the same editor.
 */
#include "gui/grid/grid_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

#include "gui/grid/filtered_edit.h"
#include "gui/grid/grid_table_model.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

namespace {

// Any model other than GridTableModel yields a default-constructed spec.
CellEditor cellEditor(const QModelIndex& index) {
    const auto* model = qobject_cast<const GridTableModel*>(index.model());
    return model ? model->cellEditor(index) : CellEditor{};
}

// The editor a key or focus event belongs to: the editable list owns its text part.
QWidget* owningEditor(QObject* watched) {
    // Only the line edit that a combo actually uses counts as its text part; any other line edit
    // or widget is its own editor, and a non-widget gives null.
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
            combo && combo->lineEdit() == edit)
            return combo;
    return qobject_cast<QWidget*>(watched);
}

}  // namespace

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const CellEditor spec = cellEditor(index);
    QWidget* editor = nullptr;
    switch (spec.kind) {
        case EditorKind::None:
            // A null editor means the view opens none for this cell.
            return nullptr;
        case EditorKind::Edit: {
            auto* edit = new FilteredEdit(spec.filter, parent);
            if (spec.maxLength > 0) edit->setMaxLength(spec.maxLength);
            editor = edit;
            break;
        }
        case EditorKind::List:
        case EditorKind::EditableList: {
            auto* combo = new QComboBox(parent);
            if (spec.kind == EditorKind::EditableList) {
                combo->setEditable(true);
                auto* edit = new FilteredEdit(spec.filter, combo);
                if (spec.maxLength > 0) edit->setMaxLength(spec.maxLength);
                combo->setLineEdit(edit);
                // Typed text is kept out of the item list, so item positions keep matching the
                // core's items.
                combo->setInsertPolicy(QComboBox::NoInsert);
                // Keys sent to the text part are the combo's keys too.
                edit->installEventFilter(const_cast<GridDelegate*>(this));
            }
            // Items go in the core's order, so an item's position is the number that setModelData
            // sends back under ChoiceRole.
            for (const std::string& item : spec.items) combo->addItem(toQString(item));
            editor = combo;
            break;
        }
    }
    editor->setObjectName("cellEditor");
    // Held in a QPointer, which turns null once the view deletes the editor.
    editor_ = editor;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text that is not among the items, which leaves no item chosen;
        // the editable list then gets the text back explicitly.
        combo->setCurrentIndex(combo->findText(text));
        if (combo->isEditable()) {
            combo->setEditText(text);
            combo->lineEdit()->selectAll();
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        // Selected so that the first typed key replaces the whole text.
        edit->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const QString original = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int position = combo->currentIndex();
        if (!combo->isEditable()) {
            // A fixed list with nothing chosen (position -1) commits nothing.
            if (position >= 0) model->setData(index, position, GridTableModel::ChoiceRole);
            return;
        }
        // currentIndex does not follow typing, so the text is compared with that item below: with
        // items A and B, typing B while B is chosen commits position 1, while typing C commits the
        // text C under Qt::EditRole.
        const QString text = combo->currentText();
        // An unchanged text is not committed, so opening and leaving a cell never reaches the
        // core.
        if (text == original) return;
        // A text that is one of the items is that item; anything else is typed.
        if (position >= 0 && combo->itemText(position) == text)
            model->setData(index, position, GridTableModel::ChoiceRole);
        else
            model->setData(index, text, Qt::EditRole);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (edit->text() != original) model->setData(index, edit->text(), Qt::EditRole);
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    // One pixel wider and taller than the cell, so the editor also covers the cell's right and
    // bottom edge.
    editor->setGeometry(option.rect.adjusted(0, 0, 1, 1));
}

// Lets the view send a first typed character to the widget that actually shows the text.
QWidget* GridDelegate::keyTarget(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
        return combo->lineEdit();
    return editor;
}

// Returning true swallows the key, so the editor itself never sees the handled Tab, Enter or Esc.
bool GridDelegate::eventFilter(QObject* watched, QEvent* event) {
    QWidget* editor = owningEditor(watched);
    if (!editor) return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Tab:
                // commitData comes before closeEditor, so the value is stored before the editor is
                // torn down; EditNextItem asks the view to move on.
                emit commitData(editor);
                emit closeEditor(editor, EditNextItem);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter in an open drop-down picks the item; the edit goes on.
                if (auto* combo = qobject_cast<QComboBox*>(editor);
                    combo && combo->view()->isVisible())
                    return false;
                emit commitData(editor);
                emit closeEditor(editor, SubmitModelCache);
                return true;
            case Qt::Key_Escape:
                // Esc closes without commitData, so the cell keeps its old text.
                emit closeEditor(editor, RevertModelCache);
                return true;
            default:
                break;
        }
    }
    // Focus and the rest are the editor's own business (leaving it commits).
    if (editor != watched) return false;
    // The combo's text part returns false here and keeps its own handling; for the editor itself,
    // the base filter handles focus loss and the remaining events.
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace zid::gui
