#pragma once
// The erase mask: one byte per picture pixel, 1 where the user erased it from the analysis.
// All rows lie in one block, reached through a row table.
#include <cstdint>
#include <memory>

#include "platform/common/Win32Base.h"

class CMaskMap {
 public:
  CMaskMap() = default;
  CMaskMap(const CMaskMap&) = delete;
  CMaskMap& operator=(const CMaskMap&) = delete;

  // Frees the previous storage and makes rows x columns bytes, zero-filled when `clear` is set.
  // FALSE, with no storage and both counts 0, when memory runs out.
  BOOL Allocate(uint32_t rows, uint32_t columns, BOOL clear);
  void Free();
  void Clear();
  BOOL HasStorage() const { return m_rows != nullptr; }

  // Whether (column, row) is a cell of the mask; negative coordinates never are.
  BOOL Contains(LONG column, LONG row) const {
    return m_rows && static_cast<uint32_t>(row) < m_rowCount &&
           static_cast<uint32_t>(column) < m_colCount;
  }

  // Bounds-tested element access: throws CMaskBoundsException ("out of bounds error") when
  // the mask has no storage or the cell is outside it.
  BYTE& ElementAt(LONG column, LONG row);
  BYTE GetAt(LONG column, LONG row) const;
  // The same without the exception: FALSE, and nothing changed, outside the mask.
  BOOL SetAt(LONG column, LONG row, BYTE value);

  // For the analysis: TRUE for an erased cell; a pixel the mask does not cover is not erased.
  BOOL IsMasked(LONG column, LONG row) const {
    return Contains(column, row) && m_rows[row][column] != 0;
  }
  // Row `row`'s bytes, or null when the mask has no such row.
  const BYTE* RowOrNull(LONG row) const {
    return m_rows && static_cast<uint32_t>(row) < m_rowCount ? m_rows[row] : nullptr;
  }
  // The same, but null also when no cell from `left` to `right` of the row can be erased: the
  // analysis then need not read the mask there (a long trace would wait for it).
  const BYTE* ErasedRowOrNull(LONG row, LONG left, LONG right) const {
    const BYTE* cells = RowOrNull(row);
    if (!cells) return nullptr;
    const ErasedSpan& span = m_spans[row];
    return span.first <= right && left <= span.last ? cells : nullptr;
  }

  uint32_t m_rowCount = 0;
  uint32_t m_colCount = 0;

 private:
  // Every cell of a row that was ever set since the last clear lies from first to last; none
  // when first > last.
  struct ErasedSpan {
    int32_t first;
    int32_t last;
  };
  void Widen(LONG column, LONG row);
  void SetSpans(int32_t first, int32_t last);

  std::unique_ptr<BYTE[]> m_cells;
  std::unique_ptr<BYTE*[]> m_rows;
  std::unique_ptr<ErasedSpan[]> m_spans;
};
