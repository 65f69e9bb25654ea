#pragma once
// The memory map's grid as a model over the display buffer, and the in-cell editors of
// its hex and character cells. Cells are made when the view asks for them, so only the
// lines in view cost anything.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <cstdint>
#include <span>

namespace zid::gui {

// Model row r and column c are the window's line r + 1 and column c + 1 (the window's
// column 0, the line label, is the vertical header).
class MemoryMapModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    MemoryMapModel(std::span<std::uint8_t> buffer, int lines, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Commits an editor's text by the cell's rule; false (nothing stored) when refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int lines() const { return lines_; }
    static bool isHexColumn(int column) { return column >= 0 && column < 16; }

  private:
    std::span<std::uint8_t> buffer_;
    int lines_;
};

class MemoryCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // The next editor opens empty (a typed key or Backspace starts a new value).
    void startEmptyOnce() { startEmpty_ = true; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    mutable bool startEmpty_ = false;
};

}  // namespace zid::gui
