#include "vellor/analysis/Centroid.h"

#include <algorithm>

namespace {

// The window's rows lie a picture width apart, and a long trace walks through more of the maps
// than the caches hold: asking for every row first lets their fetches overlap instead of
// waiting for one after the other.
void PrefetchWindow(const CColorMap& map, const CMaskMap& mask, int64_t left, int64_t right,
                    int64_t top, int64_t bottom) {
  for (int64_t y = top; y <= bottom; ++y) {
    const BYTE* cells = map.Row(static_cast<LONG>(y));
    __builtin_prefetch(cells + left);
    __builtin_prefetch(cells + right);
    const BYTE* erased = mask.ErasedRowOrNull(static_cast<LONG>(y), static_cast<LONG>(left),
                                              static_cast<LONG>(right));
    if (erased && right < int64_t{mask.m_colCount}) {
      __builtin_prefetch(erased + left);
      __builtin_prefetch(erased + right);
    }
  }
}

}  // namespace

int32_t SnapToCentroid(const CColorMap* colorMap, const CMaskMap& mask, POINT& point) {
  if (!colorMap || !colorMap->IsAllocated()) return 0;
  return SnapToCentroid(colorMap, mask, AnyColourInk(*colorMap), point);
}

int32_t SnapToCentroid(const CColorMap* colorMap, const CMaskMap& mask, const InkTable& ink,
                       POINT& point) {
  if (!colorMap || !colorMap->IsAllocated()) return 0;
  const CColorMap& map = *colorMap;
  const int64_t px = point.x;
  const int64_t py = point.y;
  // The window clipped to the picture, as offsets from the point.
  const int64_t firstDy = std::max<int64_t>(-kCentroidReach, -py);
  const int64_t lastDy = std::min<int64_t>(kCentroidReach, map.Height() - 1 - py);
  const int64_t firstDx = std::max<int64_t>(-kCentroidReach, -px);
  const int64_t lastDx = std::min<int64_t>(kCentroidReach, map.Width() - 1 - px);
  PrefetchWindow(map, mask, px + firstDx, px + lastDx, py + firstDy, py + lastDy);
  int32_t sx = 0;
  int32_t sy = 0;
  int32_t n = 0;
  for (int64_t dy = firstDy; dy <= lastDy; ++dy) {
    const LONG y = static_cast<LONG>(py + dy);
    const BYTE* cells = map.Row(y);
    const BYTE* erased =
        mask.ErasedRowOrNull(y, static_cast<LONG>(px + firstDx), static_cast<LONG>(px + lastDx));
    for (int64_t dx = firstDx; dx <= lastDx; ++dx) {
      const LONG x = static_cast<LONG>(px + dx);
      if (!ink[cells[x]]) continue;
      if (erased && static_cast<uint32_t>(x) < mask.m_colCount && erased[x] != 0) continue;
      sx += static_cast<int32_t>(dx);
      sy += static_cast<int32_t>(dy);
      ++n;
    }
  }
  if (n > 0) {
    point.x = static_cast<LONG>(px + sx / n);
    point.y = static_cast<LONG>(py + sy / n);
  }
  return n;
}
