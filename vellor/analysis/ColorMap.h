#pragma once
// Each picture pixel's colour-table index, top row first, in one block with a row table, plus
// the background index.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/common/Win32Base.h"

class CColorMap {
 public:
  CColorMap() = default;
  CColorMap(const CColorMap&) = delete;
  CColorMap& operator=(const CColorMap&) = delete;

  // Frees what was held, then makes room for width x height cells (left as they come from the
  // allocator) and points row r at block + r * width. FALSE, with nothing held, when a side is
  // negative, the map would exceed the size limit or memory runs out.
  BOOL Allocate(LONG width, LONG height);
  void Free();
  BOOL IsAllocated() const { return m_rows != nullptr; }

  LONG Width() const { return m_width; }
  LONG Height() const { return m_height; }

  // Row 0 is the picture's top row. Callers keep 0 <= row < Height().
  BYTE* Row(LONG row) { return m_rows[row]; }
  const BYTE* Row(LONG row) const { return m_rows[row]; }
  BYTE Cell(LONG x, LONG y) const { return m_rows[y][x]; }

  BYTE m_background = 0;

  // Most bytes a map may take (MapBytes: cells and 4-byte row pointers); a test hook so that
  // memory can run out on purpose. The default, kMaxMapBytes, holds in every build alike.
  static void SetSizeLimit(uint64_t bytes);
  static uint64_t SizeLimit();

 private:
  LONG m_width = 0;
  LONG m_height = 0;
  std::unique_ptr<BYTE[]> m_cells;
  std::unique_ptr<BYTE*[]> m_rows;
};
