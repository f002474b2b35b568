/*
 * Cuts each piece at 64-bit word borders and indexes the cuts by word.
 */
#include "vellor/analysis/WordSegments.h"

#include <algorithm>

WordSegments SegmentsOf(const ShearedRows& rows, int64_t words) {
  WordSegments s;
  s.from.assign(static_cast<size_t>(words) + 1, 0);
  for (const ShearedRows::Piece& piece : rows.Pieces()) {
    for (int64_t w = piece.u0 >> 6; w <= piece.u1 >> 6; ++w) {
      const int64_t from = std::max(piece.u0, w << 6) - (w << 6);
      const int64_t to = std::min(piece.u1, (w << 6) + 63) - (w << 6);
      // Both ends are inclusive: pixels 60 to 70 give bits 60-63 of word 0 and bits 0-6 of word 1.
      const uint64_t bits = (~uint64_t{0} << from) & (~uint64_t{0} >> (63 - to));
      s.segments.push_back(Segment{bits, piece.shift});
      ++s.from[static_cast<size_t>(w) + 1];
    }
  }
  // Counts 2, 1 become from = 0, 2, 3; this relies on pieces in ascending order.
  for (size_t w = 1; w < s.from.size(); ++w) s.from[w] += s.from[w - 1];
  return s;
}
