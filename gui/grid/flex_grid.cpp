#include "gui/grid/flex_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStatusTipEvent>
#include <QStyle>

#include "gui/grid/grid_delegate.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

CMSFlexGrid::CMSFlexGrid(GridModel& model, const LanguageTexts& texts, QWidget* parent)
    : QTableView(parent),
      texts_(texts),
      model_(new GridTableModel(model, texts, this)),
      delegate_(new GridDelegate(this)) {
    // The row header is hidden before the rows arrive, so that no row is measured for it.
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setModel(model_);
    setItemDelegate(delegate_);
    connect(model_, &GridTableModel::commitMessage, this, [this](int message) {
        if (onMessage) onMessage(message);
    });
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enter and typed characters begin editing through keyPressEvent.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // A column is at least as wide as its header's words, and a column of labels (its cells
    // take no entry) as its labels: both are longer in some languages.
    const QHeaderView* header = horizontalHeader();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    for (std::size_t c = 0; c < model.columns().size(); ++c) {
        const int column = static_cast<int>(c);
        int width = model.columns()[c].width;
        const QString title =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        for (const QString& line : title.split('\n'))
            width = std::max(width, header->fontMetrics().horizontalAdvance(line) + margin);
        if (model.rowCount() > 0 && !model.editable(0, column)) {
            // The widest label, measured as the delegate draws it with the grid line the cell
            // gives up. It is found by the sum of the characters' advances, which the font
            // keeps at hand: shaping every label of a long grid would slow every start.
            const QFontMetrics metrics = fontMetrics();
            int widest = 0, widestAdvance = -1;
            for (int row = 0; row < model.rowCount(); ++row) {
                int advance = 0;
                for (const QChar ch : QString::fromStdString(model.cellText(row, column)))
                    advance += metrics.horizontalAdvance(ch);
                if (advance > widestAdvance) {
                    widest = row;
                    widestAdvance = advance;
                }
            }
            width =
                std::max(width, delegate_->sizeHint(cell, model_->index(widest, column)).width() +
                                    (showGrid() ? 1 : 0));
        }
        setColumnWidth(column, width);
    }
    setCurrentIndex(model_->index(0, std::min(1, model_->columnCount() - 1)));
}

void CMSFlexGrid::refresh() {
    const QModelIndex current = currentIndex();
    model_->refresh();
    if (current.isValid()) setCurrentIndex(model_->index(current.row(), current.column()));
}

QWidget* CMSFlexGrid::cellEditor() const {
    return editing() ? delegate_->lastEditor() : nullptr;
}

bool CMSFlexGrid::beginEdit(const QString& firstCharacter) {
    if (editing()) return true;
    QModelIndex index = currentIndex();
    if (!index.isValid()) return false;
    // A cell that needs another set first sends the edit there.
    const int column = model_->grid().editColumn(index.row(), index.column());
    if (column != index.column()) {
        index = model_->index(index.row(), column);
        setCurrentIndex(index);
    }
    if (!edit(index, AllEditTriggers, nullptr)) return false;
    committed_ = false;
    if (!firstCharacter.isEmpty()) {
        // The editor has selected the cell's text: the character replaces it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, firstCharacter);
        QApplication::sendEvent(GridDelegate::keyTarget(delegate_->lastEditor()), &press);
    }
    return true;
}

bool CMSFlexGrid::beginEmptyEdit() {
    if (!beginEdit()) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(GridDelegate::keyTarget(delegate_->lastEditor())))
        edit->clear();
    return true;
}

void CMSFlexGrid::endEdit(bool commit) {
    QWidget* editor = cellEditor();
    if (!editor) return;
    if (commit) commitData(editor);
    closeEditor(editor, commit ? QAbstractItemDelegate::SubmitModelCache
                               : QAbstractItemDelegate::RevertModelCache);
}

void CMSFlexGrid::commitData(QWidget* editor) {
    QTableView::commitData(editor);
    committed_ = true;
}

void CMSFlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Leaving the editor for another widget leaves the focus there; a key that ends the
    // edit brings it back to the grid, and Tab moves on without opening the next cell.
    const bool byKey = hint != QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (byKey) setFocus();
    if (hint == QAbstractItemDelegate::EditNextItem) moveToNextCell();
    if (committed_) {
        committed_ = false;
        if (onChanged) onChanged();
    }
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
        typeInto(text);
        return;
    }
    QTableView::keyPressEvent(event);
}

int CMSFlexGrid::firstEntryColumn(int row) const {
    const GridModel& grid = model_->grid();
    for (int c = 0; c < model_->columnCount(); ++c)
        if (grid.editable(row, c) || grid.editColumn(row, c) != c) return c;
    return std::min(1, model_->columnCount() - 1);
}

void CMSFlexGrid::typeInto(const QString& text) {
    if (beginEdit(text)) return;
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const int column = firstEntryColumn(current.row());
        if (column > current.column()) {
            setCurrentIndex(model_->index(current.row(), column));
            if (beginEdit(text)) return;
        }
    }
    QApplication::beep();
    QStatusTipEvent tip(languageText(texts_, 1250));
    QApplication::sendEvent(window(), &tip);
}

// Home goes to the row's first cell that takes an entry, not to the row number.
QModelIndex CMSFlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (action == MoveHome && !(modifiers & Qt::ControlModifier) && current.isValid())
        return model_->index(current.row(), firstEntryColumn(current.row()));
    return QTableView::moveCursor(action, modifiers);
}

// The row number stands for the row: a click on it selects the whole row, as the copy
// that follows takes it.
QItemSelectionModel::SelectionFlags CMSFlexGrid::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    auto flags = QTableView::selectionCommand(index, event);
    if (index.isValid() && index.column() == 0 && event &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
        flags |= QItemSelectionModel::Rows;
    return flags;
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
    QAction* copy = menu.addAction(languageText(texts_, 1251));
    copy->setObjectName("32741");
    QAction* paste = menu.addAction(languageText(texts_, 1252));
    paste->setObjectName("32742");
    QAction* remove = menu.addAction(languageText(texts_, 1253));
    remove->setObjectName("32740");
    menu.addSeparator();
    QAction* clip = menu.addAction(languageText(texts_, 1254));
    clip->setObjectName("32797");
    QAction* clipTitles = menu.addAction(languageText(texts_, 1255));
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
