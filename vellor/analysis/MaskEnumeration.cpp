/*
 * Walks the nonzero cells of an erase mask row by row, from left to right. The cursor always looks
 * ahead: it already stands on the next pixel to hand out, so a caller can test it before asking
 * for that pixel.
 */
#include "vellor/analysis/MaskEnumeration.h"

#include <algorithm>
#include <cstdint>

namespace {

// The first masked pixel at or after (column, row) in scan order.
MaskCursor Seek(const CMaskMap& mask, LONG width, LONG height, LONG column, LONG row) {
  MaskCursor cursor;
  if (!mask.HasStorage() || width <= 0 || height <= 0) return cursor;
  // The smaller of picture and mask sets the bounds, so neither is overrun when their sizes
  // differ.
  const LONG rows =
      static_cast<LONG>(std::min<uint64_t>(static_cast<uint64_t>(height), mask.m_rowCount));
  const LONG columns =
      static_cast<LONG>(std::min<uint64_t>(static_cast<uint64_t>(width), mask.m_colCount));
  for (row = std::max<LONG>(row, 0), column = std::max<LONG>(column, 0); row < rows;
       ++row, column = 0) {
    // This is also how the search leaves a row after its last pixel: column + 1 equals columns,
    // and the next row starts at 0.
    if (column >= columns) continue;  // a cursor from before the mask was resized
    const BYTE* cells = mask.RowOrNull(row);
    const BYTE* found =
        std::find_if(cells + column, cells + columns, [](BYTE b) { return b != 0; });
    if (found != cells + columns) {
      cursor.valid = TRUE;
      cursor.column = static_cast<LONG>(found - cells);
      cursor.row = row;
      return cursor;
    }
  }
  return cursor;
}

}  // namespace

MaskCursor FirstMaskedPixel(const CMaskMap& mask, LONG width, LONG height) {
  return Seek(mask, width, height, 0, 0);
}

POINT NextMaskedPixel(const CMaskMap& mask, LONG width, LONG height, MaskCursor& cursor) {
  if (!cursor) return POINT{-1, -1};
  const POINT pixel{cursor.column, cursor.row};
  cursor = Seek(mask, width, height, cursor.column + 1, cursor.row);
  return pixel;
}
