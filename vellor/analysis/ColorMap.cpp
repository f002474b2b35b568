/*
 * Gives the colour map its storage: one cell block and a table of row pointers, sized against a
 * limit all maps share. Both are built in locals and reach the members only once both exist, so a
 * failed Allocate leaves the map empty.
 */
#include "vellor/analysis/ColorMap.h"

#include <new>

#include "vellor/raster/DibSizeCheck.h"

namespace {
uint64_t g_sizeLimit = kMaxMapBytes;
}  // namespace

// Zero restores the default limit.
void CColorMap::SetSizeLimit(uint64_t bytes) { g_sizeLimit = bytes ? bytes : kMaxMapBytes; }
uint64_t CColorMap::SizeLimit() { return g_sizeLimit; }

BOOL CColorMap::Allocate(LONG width, LONG height) {
  Free();
  if (width < 0 || height < 0) return FALSE;
  // Sized in 64 bits and checked before asking, so a huge header never becomes a huge request.
  const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (MapBytes(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) > g_sizeLimit ||
      cells > SIZE_MAX || static_cast<uint64_t>(height) > SIZE_MAX / sizeof(BYTE*))
    return FALSE;
  // One spare element each, so a zero side still yields an allocated map.
  std::unique_ptr<BYTE*[]> rows(new (std::nothrow) BYTE*[static_cast<size_t>(height) + 1]);
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[static_cast<size_t>(cells) + 1]);
  if (!rows || !block) return FALSE;
  BYTE* row = block.get();
  // Width 5 starts row 2 at cell 10.
  for (LONG r = 0; r < height; ++r, row += width) rows[r] = row;
  m_cells = std::move(block);
  m_rows = std::move(rows);
  m_width = width;
  m_height = height;
  m_background = 0;
  return TRUE;
}

void CColorMap::Free() {
  m_rows.reset();
  m_cells.reset();
  m_width = 0;
  m_height = 0;
  m_background = 0;
}
