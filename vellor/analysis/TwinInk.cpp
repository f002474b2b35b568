#include "vellor/analysis/TwinInk.h"

#include <algorithm>
#include <cstddef>

#include "vellor/analysis/WordBits.h"

namespace {

// A block of 64 x 64 pixels with more ink than this is counted transposed, a word at a time:
// a dense picture then costs what the whole transpose did.
constexpr int64_t kPixelByPixel = 256;

}  // namespace

TwinInk::TwinInk(const LinePlane& twin, const std::vector<const ShearedRows*>& directions) {
  for (const ShearedRows* rows : directions)
    m_counts.push_back(Count{
        rows, SegmentsOf(*rows, twin.words),
        std::vector<int64_t>(static_cast<size_t>(rows->LastRow() - rows->FirstRow() + 1), 0)});
}

void TwinInk::AddPixels(uint64_t word, int64_t x0, int64_t y) {
  for (Count& c : m_counts) {
    int64_t* ink = c.ink.data() + (x0 - c.rows->Shift(y) - c.rows->FirstRow());
    // In halves of 32 bits, a 32-bit build's registers.
    for (uint32_t half = static_cast<uint32_t>(word); half; half &= half - 1)
      ++ink[__builtin_ctz(half)];
    ink += 32;
    for (uint32_t half = static_cast<uint32_t>(word >> 32); half; half &= half - 1)
      ++ink[__builtin_ctz(half)];
  }
}

void TwinInk::AddTransposed(const uint64_t block[64], int64_t x0, int columns, int64_t y0) {
  const size_t w = static_cast<size_t>(y0 >> 6);
  for (Count& c : m_counts) {
    const size_t from = c.segments.from[w], to = c.segments.from[w + 1];
    for (int j = 0; j < columns; ++j) {
      if (!block[j]) continue;
      for (size_t i = from; i < to; ++i) {
        const Segment& s = c.segments.segments[i];
        c.ink[static_cast<size_t>(x0 + j - s.shift - c.rows->FirstRow())] +=
            BitCount(block[j] & s.bits);
      }
    }
  }
}

void TwinInk::Add(const LinePlane& plane, int64_t y0, int64_t y1) {
  if (m_counts.empty()) return;
  alignas(16) uint64_t block[64];
  for (int64_t w = 0; w < plane.words; ++w) {
    const int columns = static_cast<int>(std::min<int64_t>(64, plane.width - 64 * w));
    for (int64_t b = y0; b < y1; b += 64) {
      const int rows = static_cast<int>(std::min<int64_t>(64, y1 - b));
      if (!ReadInkBlock(plane, w, b, rows, block)) continue;
      // Pixel by pixel while the block's ink is sparse, then the rest of it transposed.
      int64_t counted = 0;
      int i = 0;
      for (; i < rows && counted < kPixelByPixel; ++i) {
        if (!block[i]) continue;
        counted += BitCount(block[i]);
        AddPixels(block[i], 64 * w, b + i);
        block[i] = 0;
      }
      if (i == rows) continue;
      Transpose64(block);
      AddTransposed(block, 64 * w, columns, b);
    }
  }
}
