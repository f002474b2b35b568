#include "vellor/analysis/LinePlane.h"

#include <algorithm>

LinePlane Transposed(const LinePlane& plane) {
  LinePlane to;
  to.width = plane.height;
  to.height = plane.width;
  to.bits.resize(plane.bits.size());
  constexpr int64_t kBlock = 64;
  for (int64_t y0 = 0; y0 < plane.height; y0 += kBlock) {
    const int64_t y1 = std::min(y0 + kBlock, plane.height);
    for (int64_t x0 = 0; x0 < plane.width; x0 += kBlock) {
      const int64_t x1 = std::min(x0 + kBlock, plane.width);
      for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) to.At(y, x) = plane.At(x, y);
    }
  }
  return to;
}
