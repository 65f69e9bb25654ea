/*
 * Shows the auto-dial numbers held in record memory as a two-column grid: the row number, and the
 * digits decoded and stored by the DTMF code functions. Only the digits column can be edited.
 */
#include "core/features/auto_dial_grid.h"

#include "core/features/dtmf_codes.h"
#include "core/grid/char_filter.h"
#include "core/model/image_layout.h"

namespace zid {

using namespace layout;

namespace {
// Row n starts at kAutoDialNumbers plus n times kAutoDialNumberSize; row is not range-checked
// here.
std::span<std::uint8_t> entry(RadioImage& image, int row) {
    return std::span<std::uint8_t>(image.working().records)
        .subspan(kAutoDialNumbers + kAutoDialNumberSize * static_cast<std::size_t>(row),
                 kAutoDialNumberSize);
}
}  // namespace

int AutoDialGrid::rowCount() const {
    return kAutoDialCount;
}

const std::vector<ColumnInfo>& AutoDialGrid::columns() const {
    static const std::vector<ColumnInfo> columns{{259, 40, true}, {515, 150}};
    return columns;
}

std::string AutoDialGrid::cellText(int row, int column) const {
    if (column == 0) return std::to_string(row + 1);
    return autoDialText(entry(image_, row));
}

CellEditor AutoDialGrid::editor(int, int column) const {
    if (column != 1) return {};
    // Typing is limited to DTMF characters and to one character per entry byte.
    return {EditorKind::Edit, filter::kDtmf, static_cast<int>(kAutoDialNumberSize), {}};
}

CommitResult AutoDialGrid::commitText(int row, int column, const std::string& text) {
    if (column != 1 || row < 0 || row >= kAutoDialCount) return {false, 0};
    // storeAutoDial's result decides whether the edit is taken, with no message id.
    return {storeAutoDial(entry(image_, row), text), 0};
}

}  // namespace zid
