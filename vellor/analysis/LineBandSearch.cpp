#include "vellor/analysis/LineBandSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The set bits of a word. Without the instruction the compiler calls a library routine, which
// is slower than counting in halves of 32 bits (a 32-bit build's registers).
int64_t BitCount(uint64_t word) {
#if defined(__POPCNT__)
  return __builtin_popcountll(word);
#else
  uint32_t low = static_cast<uint32_t>(word), high = static_cast<uint32_t>(word >> 32);
  low -= (low >> 1) & 0x55555555u;
  high -= (high >> 1) & 0x55555555u;
  uint32_t sum = (low & 0x33333333u) + ((low >> 2) & 0x33333333u) + (high & 0x33333333u) +
                 ((high >> 2) & 0x33333333u);
  sum = (sum & 0x0F0F0F0Fu) + ((sum >> 4) & 0x0F0F0F0Fu);
  return static_cast<int64_t>((sum * 0x01010101u) >> 24);
#endif
}

// The pixels of one word of a plane row that one sheared row takes: sheared row v holds
// them from plane row v + shift.
struct Segment {
  uint64_t bits;
  int64_t shift;
};

// Each word's segments, in order: those of word w are from[w] .. from[w + 1] - 1.
struct WordSegments {
  std::vector<Segment> segments;
  std::vector<size_t> from;
};

WordSegments SegmentsOf(const LinePlane& plane, const ShearedRows& rows) {
  WordSegments s;
  s.from.assign(static_cast<size_t>(plane.words) + 1, 0);
  for (const ShearedRows::Piece& piece : rows.Pieces()) {
    for (int64_t w = piece.u0 >> 6; w <= piece.u1 >> 6; ++w) {
      const int64_t from = std::max(piece.u0, w << 6) - (w << 6);
      const int64_t to = std::min(piece.u1, (w << 6) + 63) - (w << 6);
      const uint64_t bits = (~uint64_t{0} << from) & (~uint64_t{0} >> (63 - to));
      s.segments.push_back(Segment{bits, piece.shift});
      ++s.from[static_cast<size_t>(w) + 1];
    }
  }
  for (size_t w = 1; w < s.from.size(); ++w) s.from[w] += s.from[w - 1];
  return s;
}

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

// The sheared rows (counted from rows.FirstRow()) to copy, in order: those that may hold a
// chain of a line, which is at least the shortest chain long and dense, and the rows beside
// them, which tell a line's blurred edges. Rows that may chain are neighbours in the copy only
// when they are in the plane, so that bands join as they would there.
std::vector<int64_t> RowsToCopy(const LinePlane& plane, const std::vector<int64_t>& ink,
                                const GridLineRules& rules) {
  const int64_t shortestChain =
      std::max<int64_t>(2, std::llround(rules.pictureShare * static_cast<double>(plane.width)));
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

}  // namespace

std::vector<LineBand> SearchLineBands(const LinePlane& plane, const ShearedRows& rows,
                                      const GridLineRules& rules) {
  const WordSegments s = SegmentsOf(plane, rows);
  const std::vector<int64_t> copied = RowsToCopy(plane, InkOfRows(plane, rows, s), rules);
  if (copied.empty()) return {};  // no row holds a chain, so there is no line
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
