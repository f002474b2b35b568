#include "vellor/analysis/LinePlane.h"

#include <algorithm>

void TransposeInto(const LinePlane& from, LinePlane& to, uint8_t bitsToAdd, bool replace) {
  if (replace) {
    to.width = from.height;
    to.height = from.width;
    to.bits.assign(from.bits.size(), 0);
  }
  constexpr int64_t kBlock = 64;
  for (int64_t y0 = 0; y0 < from.height; y0 += kBlock) {
    const int64_t y1 = std::min(y0 + kBlock, from.height);
    for (int64_t x0 = 0; x0 < from.width; x0 += kBlock) {
      const int64_t x1 = std::min(x0 + kBlock, from.width);
      for (int64_t y = y0; y < y1; ++y) {
        for (int64_t x = x0; x < x1; ++x) {
          const uint8_t b = from.At(x, y);
          if (replace)
            to.At(y, x) = b;
          else
            to.At(y, x) |= b & bitsToAdd;
        }
      }
    }
  }
}
