#pragma once
// A core GridModel as a Qt table model: cell texts, header texts from the language file,
// alignment, which cells can be edited, and edits committed through setData to the core.
#include <QAbstractTableModel>

#include "core/grid/grid_model.h"

namespace zid {
class LanguageTexts;
}

namespace zid::gui {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // setData with ChoiceRole takes the position of a chosen list item; with EditRole, a
    // typed text.
    static constexpr int ChoiceRole = Qt::UserRole + 1;

    GridTableModel(GridModel& model, const LanguageTexts& texts, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The editor the core gives the cell (kind None when it cannot be edited).
    CellEditor cellEditor(const QModelIndex& index) const;
    // Everything changed (group switched, image replaced).
    void refresh();
    void refreshRow(int row);
    GridModel& grid() { return model_; }
    const GridModel& grid() const { return model_; }

  signals:
    // A commit asks for this message (language text) to be shown.
    void commitMessage(int message);

  private:
    bool rowEditable(int row) const;
    GridModel& model_;
    const LanguageTexts& texts_;
};

}  // namespace zid::gui
