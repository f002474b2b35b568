#include "vellor/analysis/LineBandSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vellor/analysis/WordBits.h"
#include "vellor/analysis/WordSegments.h"

namespace {

// The ink of every sheared row, from rows.FirstRow() on.
std::vector<int64_t> InkOfRows(const LinePlane& plane, const ShearedRows& rows,
                               const WordSegments& s) {
  const int64_t first = rows.FirstRow();
  std::vector<int64_t> ink(static_cast<size_t>(rows.LastRow() - first + 1), 0);
  for (int64_t y = 0; y < plane.height; ++y) {
    const uint64_t* row = plane.InkRow(y);
    for (int64_t w = 0; w < plane.words; ++w) {
      const uint64_t word = row[w];
      if (!word) continue;
      for (size_t i = s.from[static_cast<size_t>(w)]; i < s.from[static_cast<size_t>(w) + 1]; ++i)
        ink[static_cast<size_t>(y - s.segments[i].shift - first)] +=
            BitCount(word & s.segments[i].bits);
    }
  }
  return ink;
}

}  // namespace

// The sheared rows (counted from rows.FirstRow()) to copy, in order: those that may hold a
// chain of a line, which is at least the shortest chain long and dense, and the rows beside
// them, which tell a line's blurred edges. Rows that may chain are neighbours in the copy only
// when they are in the plane, so that bands join as they would there.
std::vector<int64_t> RowsToSearch(int64_t width, const std::vector<int64_t>& ink,
                                  const GridLineRules& rules) {
  const int64_t shortestChain =
      std::max<int64_t>(2, std::llround(rules.pictureShare * static_cast<double>(width)));
  const double least = rules.minDensity * static_cast<double>(shortestChain);
  const int64_t count = static_cast<int64_t>(ink.size());
  auto mayChain = [&](int64_t i) {
    return i >= 0 && i < count && !(static_cast<double>(ink[static_cast<size_t>(i)]) < least);
  };
  std::vector<int64_t> copied;
  for (int64_t i = 0; i < count; ++i)
    if (mayChain(i - 1) || mayChain(i) || mayChain(i + 1)) copied.push_back(i);
  return copied;
}

std::vector<LineBand> SearchLineBands(const LinePlane& plane, const ShearedRows& rows,
                                      const GridLineRules& rules) {
  return SearchLineBands(plane, rows,
                         RowsToSearch(plane.width,
                                      InkOfRows(plane, rows, SegmentsOf(rows, plane.words)), rules),
                         rules);
}

std::vector<LineBand> SearchLineBands(const LinePlane& plane, const ShearedRows& rows,
                                      const std::vector<int64_t>& copied,
                                      const GridLineRules& rules) {
  if (copied.empty()) return {};  // no row holds a chain, so there is no line
  const WordSegments s = SegmentsOf(rows, plane.words);
  const int64_t first = rows.FirstRow();
  LinePlane copy = LinePlane::InkOnly(plane.width, static_cast<int64_t>(copied.size()));
  for (size_t r = 0; r < copied.size(); ++r) {
    const int64_t v = copied[r] + first;
    uint64_t* out = copy.InkRow(static_cast<int64_t>(r));
    for (int64_t w = 0; w < plane.words; ++w) {
      for (size_t i = s.from[static_cast<size_t>(w)]; i < s.from[static_cast<size_t>(w) + 1]; ++i) {
        const int64_t y = v + s.segments[i].shift;
        if (y >= 0 && y < plane.height) out[w] |= plane.InkRow(y)[w] & s.segments[i].bits;
      }
    }
  }
  // A band's rows are copied rows or, at its blurred edges, the rows beyond the first or last
  // copied one, which lie outside the plane's sheared rows as they lie outside the copy.
  const int64_t last = static_cast<int64_t>(copied.size()) - 1;
  auto sheared = [&](int64_t r) {
    if (r < 0) return copied.front() + r + first;
    if (r > last) return copied.back() + (r - last) + first;
    return copied[static_cast<size_t>(r)] + first;
  };
  std::vector<LineBand> bands = FindLineBands(copy, ShearedRows(copy, 0.0), rules);
  for (LineBand& band : bands) {
    band.first = sheared(band.first);
    band.last = sheared(band.last);
  }
  return bands;
}
