#include "vellor/analysis/LinePlane.h"

#include <algorithm>

namespace {

int64_t WordsFor(int64_t pixels) { return (pixels + 63) / 64; }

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

LinePlane::LinePlane(int64_t w, int64_t h)
    : width(w),
      height(h),
      words(WordsFor(w)),
      m_ink(static_cast<size_t>(WordsFor(w) * h)),
      m_lines(std::make_shared<SharedLines>(
          SharedLines{PlaneLines(h, WordsFor(w)), PlaneLines(w, WordsFor(h))})) {}

LinePlane LinePlane::EmptyTwin() const {
  LinePlane twin;
  twin.width = height;
  twin.height = width;
  twin.words = WordsFor(height);
  twin.m_ink = PlaneWords(static_cast<size_t>(twin.words * twin.height));
  twin.m_lines = m_lines;
  twin.m_transposed = !m_transposed;
  return twin;
}

LinePlane Transposed(const LinePlane& plane) {
  LinePlane to = plane.EmptyTwin();
  uint64_t block[64];
  // A strip of 64 columns at a time: its 64 rows of the twin are written whole, in order.
  for (int64_t w = 0; w < plane.words; ++w) {
    const int64_t columns = std::min<int64_t>(64, plane.width - 64 * w);
    for (int64_t y0 = 0; y0 < plane.height; y0 += 64) {
      const int64_t rows = std::min<int64_t>(64, plane.height - y0);
      uint64_t any = 0;
      for (int64_t i = 0; i < 64; ++i) {
        block[i] = i < rows ? plane.InkRow(y0 + i)[w] : 0;
        any |= block[i];
      }
      if (!any) continue;  // paper: the twin's words are zero already
      Transpose64(block);
      for (int64_t j = 0; j < columns; ++j) to.InkRow(64 * w + j)[y0 / 64] = block[j];
    }
  }
  return to;
}
