#pragma once
// The run-length rules of packed DIBs written plainly, for tests to compare decoders with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/Win32Base.h"

// The colour index of every pixel of RLE8 or RLE4 `bits`, top row first, over a zeroed grid:
// cells outside are dropped, the pass ends at the end code, at the end of the data or past the
// top row.
inline std::vector<std::vector<int>> ReferenceRuns(const std::vector<BYTE>& bits, int width,
                                                   int height, bool rle4) {
  std::vector<std::vector<int>> cells(height, std::vector<int>(width, 0));  // top row first
  auto put = [&](int64_t x, int64_t n, int value) {
    if (x < width && n < height) cells[height - 1 - n][x] = value;
  };
  auto nibble = [](BYTE b, int64_t i) { return i % 2 ? b & 0x0F : b >> 4; };
  int64_t x = 0, n = 0;
  size_t pos = 0;
  while (n < height && pos + 2 <= bits.size()) {
    const BYTE c = bits[pos], d = bits[pos + 1];
    pos += 2;
    if (c) {
      for (int64_t i = 0; i < c; ++i) put(x + i, n, rle4 ? nibble(d, i) : d);
      x += c;
    } else if (d == 0) {
      x = 0;
      ++n;
    } else if (d == 1) {
      break;
    } else if (d == 2) {
      if (pos + 2 > bits.size()) break;
      x += bits[pos];
      n += bits[pos + 1];
      pos += 2;
    } else {
      const size_t bytes = rle4 ? (d + 1) / 2 : d;
      for (int64_t i = 0; i < d; ++i) {
        const size_t at = pos + (rle4 ? i / 2 : i);
        if (at < bits.size()) put(x + i, n, rle4 ? nibble(bits[at], i) : bits[at]);
      }
      x += d;
      pos += (bytes + 1) / 2 * 2;
    }
  }
  return cells;
}
