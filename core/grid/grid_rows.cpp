#include "core/grid/grid_rows.h"

#include <algorithm>

namespace zid {

namespace {

// Commits one cell's text through its editor: a list takes the item of that text.
CommitResult commitCell(GridModel& grid, int row, int column, const std::string& text) {
    const CellEditor editor = grid.editor(row, column);
    if (editor.kind == EditorKind::None) return {};
    if (editor.kind == EditorKind::List || editor.kind == EditorKind::EditableList) {
        const auto item = std::find(editor.items.begin(), editor.items.end(), text);
        if (item != editor.items.end()) {
            grid.commitChoice(row, column, static_cast<int>(item - editor.items.begin()));
            return {};
        }
        if (editor.kind == EditorKind::List) return {};  // a text the list does not offer
    }
    return grid.commitText(row, column, text);
}

}  // namespace

GridRows copyGridRows(const GridModel& grid, int first, int last) {
    GridRows rows;
    const int columns = static_cast<int>(grid.columns().size());
    for (int r = std::max(first, 0); r <= last && r < grid.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c) cells.push_back(grid.cellText(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

int pasteGridRows(GridModel& grid, const GridRows& rows, int first, int count) {
    if (rows.empty() || first < 0) return 0;
    if (count <= 0) count = static_cast<int>(rows.size());
    int message = 0;
    for (int i = 0; i < count && first + i < grid.rowCount(); ++i) {
        const auto& cells = rows[static_cast<std::size_t>(i) % rows.size()];
        // Left to right, so a cell that needs the one before it (a channel after its group)
        // finds it set.
        for (std::size_t c = 1; c < cells.size() && c < grid.columns().size(); ++c) {
            const CommitResult result = commitCell(grid, first + i, static_cast<int>(c), cells[c]);
            if (!result.accepted && message == 0) message = result.message;
        }
    }
    return message;
}

void clearGridRows(GridModel& grid, int first, int last) {
    for (int r = std::max(first, 0); r <= last && r < grid.rowCount(); ++r)
        for (int c = static_cast<int>(grid.columns().size()) - 1; c >= 1; --c)
            if (grid.editor(r, c).kind == EditorKind::Edit) grid.commitText(r, c, "");
}

}  // namespace zid
