#include "grid/flex_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include "app/qt_text.h"
#include "grid/filtered_edit.h"
#include "model/tone.h"
#include "text/language.h"

namespace zid::gui {

CMSFlexGrid::CMSFlexGrid(GridModel& model, const LanguageTexts& texts, QWidget* parent)
    : QTableView(parent), model_(new GridTableModel(model, texts, this)), texts_(texts) {
    setModel(model_);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    for (std::size_t c = 0; c < model.columns().size(); ++c)
        setColumnWidth(static_cast<int>(c), model.columns()[c].width);
    setCurrentIndex(model_->index(0, std::min(1, model_->columnCount() - 1)));
}

void CMSFlexGrid::refresh() {
    const QModelIndex current = currentIndex();
    model_->refresh();
    if (current.isValid()) setCurrentIndex(model_->index(current.row(), current.column()));
}

bool CMSFlexGrid::beginEdit(const QString& firstCharacter) {
    if (editor_) return true;
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return false;
    const CellEditor spec = model_->grid().editor(index.row(), index.column());
    if (spec.kind == EditorKind::None) return false;
    editing_ = index;
    original_ = model_->data(index, Qt::DisplayRole).toString();
    if (spec.kind == EditorKind::Edit) {
        auto* edit = new FilteredEdit(spec.filter, viewport());
        if (spec.maxLength > 0) edit->setMaxLength(spec.maxLength);
        edit->setText(original_);
        editor_ = edit;
    } else {
        auto* combo = new QComboBox(viewport());
        if (spec.kind == EditorKind::List) {
            for (const auto& item : spec.items) combo->addItem(toQString(item));
            combo->setCurrentIndex(combo->findText(original_));
        } else {
            combo->setEditable(true);
            auto* edit = new FilteredEdit(spec.filter, combo);
            edit->setMaxLength(spec.maxLength);
            combo->setLineEdit(edit);
            combo->setInsertPolicy(QComboBox::NoInsert);
            const std::string_view off = texts_.text(kToneOffText);
            for (int p = 0; p < kToneListSize; ++p) combo->addItem(toQString(toneListText(p, off)));
            combo->setCurrentIndex(combo->findText(original_));
            combo->setEditText(original_);
        }
        editor_ = combo;
    }
    editor_->setObjectName("cellEditor");
    editor_->setFont(font());
    editor_->setGeometry(visualRect(index).adjusted(0, 0, 1, 1));
    editor_->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(editor_); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    editor_->show();
    editor_->setFocus();
    if (!firstCharacter.isEmpty()) {
        QWidget* target = editor_;
        if (auto* combo = qobject_cast<QComboBox*>(editor_); combo && combo->lineEdit())
            target = combo->lineEdit();
        if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            edit->selectAll();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, firstCharacter);
            QApplication::sendEvent(edit, &press);
        } else if (auto* combo = qobject_cast<QComboBox*>(target)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, firstCharacter);
            QApplication::sendEvent(combo, &press);
        }
    }
    return true;
}

void CMSFlexGrid::moveToNextCell() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const QModelIndex next =
        current.column() + 1 < model_->columnCount()
            ? model_->index(current.row(), current.column() + 1)
            : model_->index(std::min(current.row() + 1, model_->rowCount() - 1),
                            std::min(1, model_->columnCount() - 1));
    setCurrentIndex(next);
}

void CMSFlexGrid::commitEditor() {
    const int row = editing_.row();
    const int column = editing_.column();
    GridModel& grid = model_->grid();
    CommitResult result;
    if (auto* edit = qobject_cast<QLineEdit*>(editor_)) {
        if (edit->text() != original_)
            result = grid.commitText(row, column, edit->text().toLocal8Bit().toStdString());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor_)) {
        if (combo->isEditable()) {
            const QString text = combo->currentText();
            if (text == original_) return;
            if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text)
                grid.commitChoice(row, column, combo->currentIndex());
            else
                result = grid.commitText(row, column, text.toLocal8Bit().toStdString());
        } else if (combo->currentIndex() >= 0) {
            grid.commitChoice(row, column, combo->currentIndex());
        }
    }
    if (result.message && onMessage) onMessage(result.message);
}

void CMSFlexGrid::endEdit(bool commit) {
    // A message box from the commit takes the focus; that must not end the edit twice.
    if (!editor_ || ending_) return;
    ending_ = true;
    if (commit) commitEditor();
    QWidget* editor = editor_;
    editor_ = nullptr;
    editor->removeEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
        combo->lineEdit()->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    ending_ = false;
    model_->refreshRow(editing_.row());
    if (commit && onChanged) onChanged();
    setFocus();
}

bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (!editor_ || (watched != editor_ && watched->parent() != editor_))
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Tab:
                endEdit(true);
                moveToNextCell();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (auto* combo = qobject_cast<QComboBox*>(editor_);
                    combo && combo->view()->isVisible())
                    return false;
                endEdit(true);
                return true;
            case Qt::Key_Escape:
                endEdit(false);
                return true;
            default:
                break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto* combo = qobject_cast<QComboBox*>(editor_);
        if (!(combo && combo->view()->isVisible())) endEdit(true);
    }
    return QTableView::eventFilter(watched, event);
}

void CMSFlexGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!beginEdit()) moveToNextCell();  // a cell that cannot be edited: move on
            return;
        case Qt::Key_F1:
            if (onHelp) onHelp();
            return;
        case Qt::Key_Delete:
            deleteRows();
            return;
        case Qt::Key_Menu: {
            const QPoint at = visualRect(currentIndex()).center();
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at,
                                        viewport()->mapToGlobal(at));
            contextMenuEvent(&menuEvent);
            return;
        }
        default:
            break;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyRows();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteRows();
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        beginEdit(text);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CMSFlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    beginEdit();
}

void CMSFlexGrid::copyRows() {
    const auto [first, last] = selectedRows();
    if (onCopyRows) onCopyRows(first, last);
}

void CMSFlexGrid::pasteRows() {
    if (!onPasteRows) return;
    // One selected cell (the one clicked) is no selection: the paste then fills as many
    // rows as were copied, from the current row.
    const auto [first, last] = selectedRows();
    const bool range = selectionModel()->selectedIndexes().size() > 1;
    onPasteRows(first, range ? last - first + 1 : 0);
}

void CMSFlexGrid::deleteRows() {
    const auto [first, last] = selectedRows();
    if (onDeleteRows) onDeleteRows(first, last);
}

std::pair<int, int> CMSFlexGrid::selectedRows() const {
    int first = currentIndex().row();
    int last = first;
    const auto selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        first = last = selected.first().row();
        for (const QModelIndex& i : selected) {
            first = std::min(first, i.row());
            last = std::max(last, i.row());
        }
    }
    return {first, last};
}

QString CMSFlexGrid::clipText(bool withTitles) const {
    QString text;
    const int columns = model_->columnCount();
    if (withTitles) {
        for (int c = 0; c < columns; ++c)
            text += model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() +
                    (c + 1 < columns ? "\t" : "\n");
    }
    const auto [first, last] = selectedRows();
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += model_->data(model_->index(r, c), Qt::DisplayRole).toString();
            if (c + 1 < columns) text += '\t';
        }
        if (r < last) text += '\n';
    }
    return text;
}

void CMSFlexGrid::toClipboard(bool withTitles) {
    QApplication::clipboard()->setText(clipText(withTitles));
    const QModelIndex current = currentIndex();
    clearSelection();
    setCurrentIndex(current);
}

void CMSFlexGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"));
    copy->setObjectName("32741");
    QAction* paste = menu.addAction(tr("Paste"));
    paste->setObjectName("32742");
    QAction* remove = menu.addAction(tr("Delete"));
    remove->setObjectName("32740");
    menu.addSeparator();
    QAction* clip = menu.addAction(tr("to Clip"));
    clip->setObjectName("32797");
    QAction* clipTitles = menu.addAction(tr("to Clip(w/Title)"));
    clipTitles->setObjectName("32811");
    copy->setEnabled(bool(onCopyRows));
    paste->setEnabled(bool(onPasteRows));
    remove->setEnabled(bool(onDeleteRows));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy) copyRows();
    if (chosen == paste) pasteRows();
    if (chosen == remove) deleteRows();
    if (chosen == clip) toClipboard(false);
    if (chosen == clipTitles) toClipboard(true);
}

}  // namespace zid::gui
