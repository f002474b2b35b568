#pragma once
// The ink of the sheared rows of a plane's transpose, counted from the plane itself while it is
// filled, so that the transpose need be made only near the rows that may hold lines.
#include <cstdint>
#include <vector>

#include "vellor/analysis/LineBands.h"
#include "vellor/analysis/LinePlane.h"
#include "vellor/analysis/WordSegments.h"

class TwinInk {
 public:
  // For each of `directions`, sheared rows of `twin`, the plane's transpose; they must outlive
  // this.
  TwinInk(const LinePlane& twin, const std::vector<const ShearedRows*>& directions);

  // Adds the ink of the plane's rows y0 .. y1 - 1, y0 a multiple of 64: pixel (x, y) of the
  // plane is pixel (y, x) of the twin, in its sheared row x - Shift(y).
  void Add(const LinePlane& plane, int64_t y0, int64_t y1);

  // The ink of every sheared row of direction i, from its FirstRow() on.
  const std::vector<int64_t>& Ink(size_t i) const { return m_counts[i].ink; }

 private:
  struct Count {
    const ShearedRows* rows;
    WordSegments segments;  // of the twin's rows: a word of them is 64 rows of the plane
    std::vector<int64_t> ink;
  };

  void AddPixels(uint64_t word, int64_t x0, int64_t y);
  void AddTransposed(const uint64_t block[64], int64_t x0, int columns, int64_t y0);

  std::vector<Count> m_counts;
};
