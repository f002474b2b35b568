#pragma once
// The long straight lines of one direction in a line plane: rows sheared by a slope (0 for
// the plane's own rows), so that a line at a small angle is one band of sheared rows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vellor/analysis/GridLineRules.h"
#include "vellor/analysis/LinePlane.h"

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
