/*
 * Keeps the cells, the row table and one span per row, which Allocate builds together and Free
 * drops together. A column is taken into its row's span before its cell can become nonzero, so a
 * span may be too wide but not too narrow, and ErasedRowOrNull can pass over a row on its span
 * alone. Spans shrink only when Clear or a new Allocate sets them afresh.
 */
#include "vellor/analysis/MaskMap.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/MaskBoundsException.h"
#include "vellor/raster/DibSizeCheck.h"

BOOL CMaskMap::Allocate(uint32_t rows, uint32_t columns, BOOL clear) {
  Free();
  const uint64_t cells = static_cast<uint64_t>(rows) * columns;
  // The same ceiling as the colour map's, so both maps of a picture fit or neither does.
  if (MapBytes(columns, rows) > CColorMap::SizeLimit() || cells > SIZE_MAX ||
      static_cast<uint64_t>(rows) > SIZE_MAX / sizeof(BYTE*))
    return FALSE;
  // Locals hold the three blocks until all exist, so a failure releases them and leaves the mask
  // as empty as Free made it.
  std::unique_ptr<BYTE*[]> table(new (std::nothrow) BYTE*[static_cast<size_t>(rows) + 1]);
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[static_cast<size_t>(cells) + 1]);
  std::unique_ptr<ErasedSpan[]> spans(new (std::nothrow) ErasedSpan[static_cast<size_t>(rows) + 1]);
  if (!table || !block || !spans) return FALSE;
  if (clear) std::memset(block.get(), 0, static_cast<size_t>(cells));
  BYTE* row = block.get();
  // With 3 columns the rows start at cells 0, 3 and 6 of the block.
  for (uint32_t r = 0; r < rows; ++r, row += columns) table[r] = row;
  m_cells = std::move(block);
  m_rows = std::move(table);
  m_spans = std::move(spans);
  m_rowCount = rows;
  m_colCount = columns;
  // Cells left as they come may hold anything.
  if (clear)
    SetSpans(INT32_MAX, INT32_MIN);
  else
    SetSpans(0, static_cast<int32_t>(columns > 0 ? columns - 1 : 0));
  return TRUE;
}

void CMaskMap::Free() {
  m_rows.reset();
  m_cells.reset();
  m_spans.reset();
  m_rowCount = 0;
  m_colCount = 0;
}

void CMaskMap::Clear() {
  if (!m_cells) return;
  std::memset(m_cells.get(), 0,
              static_cast<size_t>(static_cast<uint64_t>(m_rowCount) * m_colCount));
  // The reversed limits mean an empty span: the first Widen, say at column 7, makes both ends 7.
  SetSpans(INT32_MAX, INT32_MIN);
}

void CMaskMap::SetSpans(int32_t first, int32_t last) {
  for (uint32_t r = 0; r < m_rowCount; ++r) m_spans[r] = ErasedSpan{first, last};
}

// The row is not tested here; callers check Contains first.
void CMaskMap::Widen(LONG column, LONG row) {
  ErasedSpan& span = m_spans[row];
  span.first = std::min<int32_t>(span.first, column);
  span.last = std::max<int32_t>(span.last, column);
}

BYTE& CMaskMap::ElementAt(LONG column, LONG row) {
  if (!Contains(column, row)) throw CMaskBoundsException();
  Widen(column, row);  // the caller may set it through the reference
  return m_rows[row][column];
}

BYTE CMaskMap::GetAt(LONG column, LONG row) const {
  if (!Contains(column, row)) throw CMaskBoundsException();
  return m_rows[row][column];
}

BOOL CMaskMap::SetAt(LONG column, LONG row, BYTE value) {
  if (!Contains(column, row)) return FALSE;
  // Writing 0 leaves the span alone: with 5 and 9 set, resetting 9 still leaves 5 to 9.
  if (value != 0) Widen(column, row);
  m_rows[row][column] = value;
  return TRUE;
}
