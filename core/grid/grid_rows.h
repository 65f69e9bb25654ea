#pragma once
// Copy, paste and clear of whole rows for the grids of the feature editors: a row travels as
// the texts of its cells and goes back in through each cell's own commit, so every rule of
// the cell applies to a pasted value as to a typed one.
#include <string>
#include <vector>

#include "core/grid/grid_model.h"

namespace zid {

using GridRows = std::vector<std::vector<std::string>>;

// The texts of rows first..last, every column.
GridRows copyGridRows(const GridModel& grid, int first, int last);
// Commits the copied texts into the rows from `first` on: `count` rows (0 = as many as were
// copied; more repeat the copy), each editable cell by its editor. Returns the message of
// the first refused cell, 0 when every cell was taken.
int pasteGridRows(GridModel& grid, const GridRows& rows, int first, int count);
// Empties the editable text cells of rows first..last as an empty entry does.
void clearGridRows(GridModel& grid, int first, int last);

}  // namespace zid
