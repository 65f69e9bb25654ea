#pragma once
// The program's grid: a table view over a core GridModel with the in-cell editors (a
// filtered edit, a list, the tone combo), spreadsheet keys, and the context menu with
// Copy, Paste, Delete, "to Clip" and "to Clip(w/Title)".
#include <QTableView>
#include <functional>

#include "grid/grid_table_model.h"

class QComboBox;

namespace zid::gui {

class CMSFlexGrid : public QTableView {
    Q_OBJECT
  public:
    CMSFlexGrid(GridModel& model, const LanguageTexts& texts, QWidget* parent = nullptr);

    GridTableModel* tableModel() const { return model_; }
    // Opens the current cell's editor, optionally with a first typed character.
    bool beginEdit(const QString& firstCharacter = {});
    // Commits (true) or cancels an open editor.
    void endEdit(bool commit);
    bool editing() const { return editor_ != nullptr; }
    QWidget* cellEditor() const { return editor_; }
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
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commitEditor();
    // The next cell of the row, or the first editable column of the next row.
    void moveToNextCell();
    GridTableModel* model_;
    const LanguageTexts& texts_;
    QWidget* editor_ = nullptr;
    QModelIndex editing_;
    QString original_;
    bool ending_ = false;
};

}  // namespace zid::gui
