#pragma once
// Select Deck or Head, and the Memory Map window: the raw bytes of the chosen memory,
// edited in a copy that goes back into the configuration only on Close.
#include <QDialog>
#include <QTableView>

#include "core/link/memory_map.h"
#include "gui/services/app_context.h"

class QLabel;

namespace zid::gui {

class MemoryMapModel;
class MemoryCellDelegate;

// The grid: arrows cross line ends, Ctrl+Tab pairs a byte's cells, hex keys open the editor.
class MemoryMapGrid : public QTableView {
    Q_OBJECT
  public:
    MemoryMapGrid(MemoryMapModel* model, MemoryCellDelegate* delegate, QWidget* parent);
    void setCurrentCell(int row, int column);  // the window's row and column

  signals:
    void addressChanged(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    MemoryMapModel* model_;
    MemoryCellDelegate* delegate_;
};

class CMemoryMapDlg : public QDialog {
    Q_OBJECT
  public:
    CMemoryMapDlg(AppContext& context, int mode, QWidget* parent);
    MemoryMapGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void closeWithCopyBack();
    void storeView();

    AppContext& context_;
    int mode_;
    MemoryMapView& view_;
    MemoryMapModel* model_;
    MemoryMapGrid* grid_;
    QLabel* address_;
    bool restored_ = false;
};

// Asks Deck or Head; 0 deck, 1 head, -1 cancelled.
class CDeckHeadDlg : public QDialog {
    Q_OBJECT
  public:
    CDeckHeadDlg(AppContext& context, QWidget* parent);
    int mode() const { return mode_; }

  private:
    int mode_ = -1;
};

// The Memory Map command.
void showMemoryMap(AppContext& context, QWidget* parent);

}  // namespace zid::gui
