#include "vellor/analysis/LinePlane.h"

#include <algorithm>

namespace {

// Bit j of a[i] swaps with bit i of a[j].
void Transpose64(uint64_t a[64]) {
  uint64_t m = 0x00000000FFFFFFFFull;
  for (int j = 32; j != 0; j >>= 1, m ^= (m << j)) {
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
  }
}

}  // namespace

LinePlane Transposed(const LinePlane& plane) {
  LinePlane to(plane.height, plane.width);
  uint64_t block[64];
  for (int64_t y0 = 0; y0 < plane.height; y0 += 64) {
    const int64_t rows = std::min<int64_t>(64, plane.height - y0);
    for (int64_t w = 0; w < plane.words; ++w) {
      uint64_t any = 0;
      for (int64_t i = 0; i < 64; ++i) {
        block[i] = i < rows ? plane.InkRow(y0 + i)[w] : 0;
        any |= block[i];
      }
      if (!any) continue;
      Transpose64(block);
      const int64_t columns = std::min<int64_t>(64, plane.width - 64 * w);
      for (int64_t j = 0; j < columns; ++j) to.InkRow(64 * w + j)[y0 / 64] = block[j];
    }
  }
  return to;
}
