/*
 * Serves the memory map's bytes to the grid. Each model cell is mapped through the core
 * memoryOffset to a buffer offset and shown as hex text in columns 0-15, and as a character
 * further right. Edits arrive from the delegate's line editors, are parsed by the core commit
 * helpers and written straight into the buffer, after which both cells showing that byte are
 * repainted. The startEmpty_ flag, set by the grid before it opens an editor, is used up by the
 * next setEditorData.
 */
#include "gui/link/memory_map_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/link/memory_map.h"

namespace zid::gui {

namespace {
// The window's first column, the line label, is drawn by the vertical header, so the model has one
// column fewer than the core counts.
constexpr int kModelColumns = kMemoryColumns - 1;

// Converts the zero-based model index to the core's one-based line and column; an empty result
// means the cell holds no byte.
std::optional<int> offsetOf(const QModelIndex& index, int lines) {
    return memoryOffset(lines, index.row() + 1, index.column() + 1);
}
}  // namespace

MemoryMapModel::MemoryMapModel(std::span<std::uint8_t> buffer, int lines, QObject* parent)
    : QAbstractTableModel(parent), buffer_(buffer), lines_(lines) {}

int MemoryMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines_;
}

int MemoryMapModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kModelColumns;
}

QVariant MemoryMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const auto offset = offsetOf(index, lines_);
    // A cell with no offset, or one past the end of the buffer, shows blank instead of reading out
    // of range.
    if (!offset || std::size_t(*offset) >= buffer_.size()) return QString();
    const std::uint8_t byte = buffer_[std::size_t(*offset)];
    return QString::fromStdString(isHexColumn(index.column()) ? memoryHexText(byte)
                                                              : memoryCharText(byte));
}

QVariant MemoryMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(memoryColumnHeader(section + 1));
    return QString::fromStdString(memoryLineLabel(lines_, section + 1));
}

Qt::ItemFlags MemoryMapModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Cells without a byte stay selectable but not editable; this also keeps the grid's editable
    // check false for them.
    if (!offsetOf(index, lines_)) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool MemoryMapModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const auto offset = index.isValid() ? offsetOf(index, lines_) : std::nullopt;
    // Rejects edits to cells with no byte or past the buffer, so nothing is written out of range.
    if (role != Qt::EditRole || !offset || std::size_t(*offset) >= buffer_.size()) return false;
    const QString text = value.toString();
    std::uint8_t byte;
    if (isHexColumn(index.column())) {
        const auto parsed = commitMemoryHex(text.toStdString());
        if (!parsed) return false;
        byte = *parsed;
    } else {
        // A character above U+00FF cannot be one byte, so the edit is refused; empty text goes to
        // commitMemoryChar as it is.
        if (!text.isEmpty() && text.front().unicode() > 0xFF) return false;  // not one byte
        byte = commitMemoryChar(text.toStdU16String());
    }
    buffer_[std::size_t(*offset)] = byte;
    // Each byte shows twice, so both cells are repainted whichever was edited. The hex cell comes
    // from the offset and the character cell is 17 model columns to its right, e.g. model column 2
    // pairs with 19.
    const auto [row, hexColumn] = memoryCellOf(lines_, *offset, false);
    const QModelIndex hex = this->index(row - 1, hexColumn - 1);
    const QModelIndex character = this->index(row - 1, hexColumn - 1 + 17);
    emit dataChanged(hex, hex);
    emit dataChanged(character, character);
    return true;
}

QWidget* MemoryCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName("1012");
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    if (MemoryMapModel::isHexColumn(index.column())) {
        edit->setMaxLength(2);
        // Up to two hex digits are accepted, and so is empty text; commitMemoryHex then decides
        // whether the text becomes a byte.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,2}"), edit));
    } else {
        edit->setMaxLength(1);
    }
    return edit;
}

void MemoryCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    // startEmpty_ is mutable because this const override must reset it; clearing it here makes the
    // flag last for a single editor.
    edit->setText(startEmpty_ ? QString() : index.data(Qt::EditRole).toString());
    startEmpty_ = false;
    edit->selectAll();
}

void MemoryCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // Hex text is upper-cased, so commitMemoryHex sees the same letters however they were typed.
    model->setData(index, MemoryMapModel::isHexColumn(index.column()) ? text.toUpper() : text,
                   Qt::EditRole);
}

bool MemoryCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Taking Enter here keeps it from the line edit and the base filter. The EditNextItem hint
        // is what MemoryMapGrid::closeEditor turns into a move to the next byte.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter commits and goes on to the next byte (the view makes the move).
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace zid::gui
