#pragma once
// The long straight lines of one direction in a line plane: rows sheared by a slope (0 for
// the plane's own rows), so that a line at a small angle is one band of sheared rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vellor/analysis/GridLineRules.h"
#include "vellor/analysis/LinePlane.h"
#include "vellor/analysis/WordBits.h"

// std::llround(x), halves away from 0, without the library call a 32-bit build makes for it
// (slow there, and made for every pixel of a sheared row).
int64_t RoundedShift(double x);

// Sheared row v holds the pixels (u, v + Shift(u)) for u = 0 .. width - 1.
struct ShearedRows {
  ShearedRows(const LinePlane& plane, double slope);
  int64_t Shift(int64_t u) const { return m_shift[static_cast<size_t>(u)]; }
  int64_t FirstRow() const { return m_firstRow; }
  int64_t LastRow() const { return m_lastRow; }
  // Runs of u with the same shift, in order.
  struct Piece {
    int64_t u0;
    int64_t u1;
    int64_t shift;
  };
  const std::vector<Piece>& Pieces() const { return m_pieces; }

 private:
  std::vector<int64_t> m_shift;
  std::vector<Piece> m_pieces;
  int64_t m_firstRow = 0;
  int64_t m_lastRow = -1;
};

// Calls visit(u, word, y) for the ink of sheared row v between u0 and u1, a word of up to 64
// pixels at a time: bit b of the word is pixel u + b, which lies in the plane's row y.
template <class Visit>
void ForEachInkWord(const LinePlane& plane, const ShearedRows& rows, int64_t v, int64_t u0,
                    int64_t u1, Visit&& visit) {
  for (const ShearedRows::Piece& piece : rows.Pieces()) {
    const int64_t y = v + piece.shift;
    const int64_t from = std::max(u0, piece.u0), to = std::min(u1, piece.u1);
    if (y < 0 || y >= plane.height || from > to) continue;
    const uint64_t* row = plane.InkRow(y);
    for (int64_t w = from >> 6; w <= to >> 6; ++w) {
      uint64_t word = row[w];
      if (!word) continue;
      const int64_t base = w << 6;
      if (from > base) word &= ~uint64_t{0} << (from - base);
      if (to < base + 63) word &= ~uint64_t{0} >> (base + 63 - to);
      if (word) visit(base, word, y);
    }
  }
}

// Calls visit(u, y) for each ink pixel (u, y) of sheared row v between u0 and u1, in order.
template <class Visit>
void ForEachInkPixel(const LinePlane& plane, const ShearedRows& rows, int64_t v, int64_t u0,
                     int64_t u1, Visit&& visit) {
  ForEachInkWord(plane, rows, v, u0, u1, [&](int64_t base, uint64_t word, int64_t y) {
    for (; word; word &= word - 1) visit(base + LowestBit(word), y);
  });
}

// Sheared rows first .. last, along u0 .. u1, all ends included.
struct LineBand {
  int64_t first = 0;
  int64_t last = 0;
  int64_t u0 = 0;
  int64_t u1 = 0;
};

// The bands of the plane's ink pixels (kPlaneInk) that make lines by `rules`.
std::vector<LineBand> FindLineBands(const LinePlane& plane, const ShearedRows& rows,
                                    const GridLineRules& rules);

// Sets kPlaneLine on the band's ink pixels, a word at a time; the plane's twin, which shares its
// lines, sees them too.
void MarkLineBand(LinePlane& plane, const ShearedRows& rows, const LineBand& band);
