#pragma once
// A core GridModel as a Qt table model: cell texts, header texts from the language file,
// alignment; the view that shows it refreshes it after a change.
#include <QAbstractTableModel>

#include "grid/grid_model.h"

namespace zid {
class LanguageTexts;
}

namespace zid::gui {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    GridTableModel(GridModel& model, const LanguageTexts& texts, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Everything changed (group switched, image replaced).
    void refresh();
    void refreshRow(int row);
    GridModel& grid() { return model_; }

  private:
    GridModel& model_;
    const LanguageTexts& texts_;
};

}  // namespace zid::gui
