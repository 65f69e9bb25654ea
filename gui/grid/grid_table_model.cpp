#include "grid/grid_table_model.h"

#include "app/qt_text.h"
#include "text/language.h"

namespace zid::gui {

GridTableModel::GridTableModel(GridModel& model, const LanguageTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), model_(model), texts_(texts) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : model_.rowCount();
}
int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(model_.columns().size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return toQString(model_.cellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole &&
        model_.columns()[static_cast<std::size_t>(index.column())].centred)
        return int(Qt::AlignCenter);
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return {};
    const std::string_view t =
        texts_.text(model_.columns()[static_cast<std::size_t>(section)].headerText);
    return QString::fromLocal8Bit(t.data(), static_cast<qsizetype>(t.size()));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridTableModel::refresh() {
    beginResetModel();
    endResetModel();
}

void GridTableModel::refreshRow(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace zid::gui
