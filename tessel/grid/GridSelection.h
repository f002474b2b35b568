#pragma once
// Selecting cells with the mouse: the hit test of a point of the table and the selection rule
// of a click (plain, CONTROL toggles a cell, SHIFT takes the range in reading order from the
// first selected cell).
#include <cstdint>
#include <list>

#include "tessel/grid/CellRef.h"

// The key flags of a mouse message that the selection looks at (the system's MK_ values).
constexpr uint32_t kMouseShift = 0x0004;
constexpr uint32_t kMouseControl = 0x0008;

struct GridGeometry {
  int32_t columnWidth;  // at least 1
  int32_t rowHeight;    // at least 1
  int32_t columns;
  int32_t rows;
};

// The cell under the logical point (x, y): column (x - 1) / w and row y / h, truncated toward
// zero; false when that is not a cell of the table.
bool HitTestCell(int64_t x, int64_t y, const GridGeometry& grid, CellRef* cell);

// Changes the selection for a click at the logical point with the given key flags; a click
// that hits no cell changes nothing.
void SelectAt(std::list<CellRef>& selection, int64_t x, int64_t y, uint32_t flags,
              const GridGeometry& grid);
