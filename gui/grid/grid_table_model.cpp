/*
 * Presents a core GridModel as a flat Qt table, holding it by reference and querying it on every
 * call. data and flags ask the core for each cell's text, centring and editability, and grey the
 * later cells of rows that take no entry. setData sends a list position to commitChoice or a typed
 * text to commitText, forwards any message through commitMessage and repaints the whole row.
 */
#include "gui/grid/grid_table_model.h"

#include <QGuiApplication>
#include <QPalette>

#include "core/text/language.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

GridTableModel::GridTableModel(GridModel& model, const LanguageTexts& texts, QObject* parent)
    : QAbstractTableModel(parent), model_(model), texts_(texts) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // In a table model, a valid parent has no children.
    return parent.isValid() ? 0 : model_.rowCount();
}
int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(model_.columns().size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    // The delegate reads the EditRole text, so the display and the editor start from the same
    // string.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return toQString(model_.cellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole &&
        model_.columns()[static_cast<std::size_t>(index.column())].centred)
        return int(Qt::AlignCenter);
    // Column 0 is never greyed.
    if (role == Qt::BackgroundRole && index.column() > 0 && !rowEditable(index.row()))
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Window);
    return {};
}

// A row none of whose cells can be edited (a list entry beyond the radio's capacity) is
// shown greyed, so that it does not look as if it took typing.
bool GridTableModel::rowEditable(int row) const {
    // Returns at the first editable column from 1 on; with three columns where neither 1 nor 2 can
    // be edited, the row is greyed. A grid of at most one column counts as editable.
    for (int c = 1; c < columnCount(); ++c)
        if (model_.editable(row, c)) return true;
    return columnCount() <= 1;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const int row = index.row();
    // A list choice is always reported as accepted; only commitText can refuse.
    bool accepted = true;
    if (role == ChoiceRole) {
        model_.commitChoice(row, index.column(), value.toInt());
    } else if (role == Qt::EditRole) {
        // The core receives the text in the local 8-bit encoding.
        const CommitResult result =
            model_.commitText(row, index.column(), value.toString().toLocal8Bit().toStdString());
        accepted = result.accepted;
        if (result.message) emit commitMessage(result.message);
    } else {
        return false;
    }
    // A commit may change the row's other cells (a new band clears the transmit side).
    refreshRow(row);
    // The row is refreshed even for a refused text, so the cell again shows what the core kept.
    return accepted;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= columnCount()) return {};
    return toQString(texts_.text(model_.columns()[static_cast<std::size_t>(section)].headerText));
}

CellEditor GridTableModel::cellEditor(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return model_.editor(index.row(), index.column());
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (model_.editable(index.row(), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

void GridTableModel::refresh() {
    // The core has already changed; a reset with nothing in between makes every attached view ask
    // again for all rows, columns and headers.
    beginResetModel();
    endResetModel();
}

void GridTableModel::refreshRow(int row) {
    // Rows out of range and an empty column set are ignored, since index() would give invalid
    // corners.
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace zid::gui
