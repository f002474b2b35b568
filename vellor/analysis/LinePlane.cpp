#include "vellor/analysis/LinePlane.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsPaper(const uint8_t* bytes, int64_t count) {
  for (; count >= 8; bytes += 8, count -= 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if (word) return false;
  }
  for (; count > 0; ++bytes, --count)
    if (*bytes) return false;
  return true;
}

}  // namespace

LinePlane Transposed(const LinePlane& plane) {
  LinePlane to;
  to.width = plane.height;
  to.height = plane.width;
  to.bits.assign(plane.bits.size(), 0);
  constexpr int64_t kBlock = 64;
  for (int64_t y0 = 0; y0 < plane.height; y0 += kBlock) {
    const int64_t y1 = std::min(y0 + kBlock, plane.height);
    for (int64_t x0 = 0; x0 < plane.width; x0 += kBlock) {
      const int64_t x1 = std::min(x0 + kBlock, plane.width);
      // Most blocks of a plot are paper, which the zeroed copy holds already.
      bool paper = true;
      for (int64_t y = y0; y < y1 && paper; ++y)
        paper = IsPaper(&plane.bits[static_cast<size_t>(y * plane.width + x0)], x1 - x0);
      if (paper) continue;
      for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) to.At(y, x) = plane.At(x, y);
    }
  }
  return to;
}
