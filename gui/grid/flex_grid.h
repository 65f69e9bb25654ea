#pragma once
// The program's grid: a table view over a core GridModel, its cells edited in place through
// the one grid delegate, with spreadsheet keys and the context menu with Copy, Paste,
// Delete, "to Clip" and "to Clip(w/Title)".
#include <QTableView>
#include <functional>

#include "gui/grid/grid_table_model.h"

namespace zid::gui {

class GridDelegate;

class CMSFlexGrid : public QTableView {
    Q_OBJECT
  public:
    CMSFlexGrid(GridModel& model, const LanguageTexts& texts, QWidget* parent = nullptr);

    GridTableModel* tableModel() const { return model_; }
    // Opens the current cell's editor, optionally with a first typed character.
    bool beginEdit(const QString& firstCharacter = {});
    // Opens the current cell's editor with an empty text (Backspace, Delete on one cell).
    bool beginEmptyEdit();
    // Commits (true) or cancels an open editor.
    void endEdit(bool commit);
    bool editing() const { return state() == EditingState; }
    QWidget* cellEditor() const;
    // The first and last selected rows, or the current row twice.
    std::pair<int, int> selectedRows() const;
    QString clipText(bool withTitles) const;
    // Copy, Paste and Delete of the context menu and of Ctrl+C, Ctrl+V and Delete.
    void copyRows();
    void pasteRows();
    void deleteRows();
    void toClipboard(bool withTitles);
    void refresh();

    // Row operations and messages are the owner view's business.
    std::function<void(int first, int last)> onCopyRows, onDeleteRows;
    std::function<void(int first, int count)> onPasteRows;
    std::function<void(int message)> onMessage;
    std::function<void()> onChanged;
    std::function<void()> onHelp;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    // The first column of the row that takes an entry (column 1 when none does).
    int firstEntryColumn(int row) const;
    // A typed character: begins editing, on the row's first entry column when the current
    // cell takes none, and says so when no cell of the row does.
    void typeInto(const QString& text);
    // The next cell of the row, or the first editable column of the next row.
    void moveToNextCell();
    const LanguageTexts& texts_;
    GridTableModel* model_;
    GridDelegate* delegate_;
    bool committed_ = false;  // a commit since the editor opened
};

}  // namespace zid::gui
