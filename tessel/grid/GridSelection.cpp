/*
 * Turns a click into a change of the caller's selection list. SelectAt first asks HitTestCell for
 * the cell and leaves the list alone on a miss. The control flag is tested before the shift flag,
 * so with both down the cell is toggled.
 */
#include "tessel/grid/GridSelection.h"

#include <algorithm>
#include <utility>

namespace {

int64_t TruncatingDivide(int64_t value, int64_t divisor) { return value / divisor; }

void ToggleCell(std::list<CellRef>& selection, const CellRef& cell) {
  const auto found = std::find(selection.begin(), selection.end(), cell);
  if (found != selection.end()) {
    // Removing the found cell, rather than adding it again, keeps a toggled cell from being listed
    // twice.
    selection.erase(found);
  } else {
    selection.push_back(cell);
  }
}

// Every cell from the first selected cell to the clicked one, in reading order, like a text
// selection: the anchor is the first cell of the previous selection in that order.
void SelectRange(std::list<CellRef>& selection, CellRef end, int32_t columns) {
  if (selection.empty()) {
    selection.push_back(end);
    return;
  }
  // The list may be in click order, so it is sorted before front() can serve as the anchor.
  selection.sort();
  CellRef start = selection.front();
  selection.clear();
  if (end < start) std::swap(start, end);
  // With 3 columns, column 1 of row 0 to column 0 of row 1 adds columns 1 and 2 of row 0, then
  // wraps onto the end, which is added after the loop.
  for (CellRef cell = start; cell < end;) {
    selection.push_back(cell);
    if (cell.column >= columns - 1) {
      cell.column = 0;
      ++cell.row;
    } else {
      ++cell.column;
    }
  }
  selection.push_back(end);
}

}  // namespace

bool HitTestCell(int64_t x, int64_t y, const GridGeometry& grid, CellRef* cell) {
  // At width 30, x = 0 gives -1 / 30 = 0 and still hits column 0; x = -29 gives -1 and misses.
  const int64_t column = TruncatingDivide(x - 1, grid.columnWidth);
  const int64_t row = TruncatingDivide(y, grid.rowHeight);
  if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rows) return false;
  *cell = CellRef{static_cast<int32_t>(column), static_cast<int32_t>(row)};
  return true;
}

void SelectAt(std::list<CellRef>& selection, int64_t x, int64_t y, uint32_t flags,
              const GridGeometry& grid) {
  CellRef cell;
  if (!HitTestCell(x, y, grid, &cell)) return;
  if (flags & kMouseControl) {
    ToggleCell(selection, cell);
  } else if (flags & kMouseShift) {
    SelectRange(selection, cell, grid.columns);
  } else {
    selection.clear();
    selection.push_back(cell);
  }
}
