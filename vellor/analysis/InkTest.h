#pragma once
// What the assisted modes call ink: a picture pixel whose colour index is not the background
// and that the user has not erased.
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/MaskMap.h"

// A pixel outside the map is never ink; a pixel the mask does not cover is not erased.
inline bool IsInk(const CColorMap& map, const CMaskMap& mask, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= map.Width() || y >= map.Height()) return false;
  const LONG column = static_cast<LONG>(x);
  const LONG row = static_cast<LONG>(y);
  return map.Cell(column, row) != map.m_background && !mask.IsMasked(column, row);
}
