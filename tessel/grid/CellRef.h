#pragma once
// One cell of the grid, column first. Cells are ordered in reading order: by row, then column.
#include <cstdint>

struct CellRef {
  int32_t column = 0;
  int32_t row = 0;
};

inline bool operator==(const CellRef& a, const CellRef& b) {
  return a.column == b.column && a.row == b.row;
}
inline bool operator!=(const CellRef& a, const CellRef& b) { return !(a == b); }
inline bool operator<(const CellRef& a, const CellRef& b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}
