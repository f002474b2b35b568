#include "vellor/analysis/LineBands.h"

#include <algorithm>
#include <cmath>

namespace {

struct Chain {
  int64_t row;
  int64_t u0;
  int64_t u1;
};

int64_t InkCount(const LinePlane& plane, const ShearedRows& rows, int64_t v, int64_t u0,
                 int64_t u1) {
  int64_t count = 0;
  ForEachInkWord(plane, rows, v, u0, u1,
                 [&](int64_t, uint64_t word, int64_t) { count += BitCount(word); });
  return count;
}

// The ink runs of one sheared row joined across gaps of up to maxGap; those long and dense
// enough to be part of a line are kept.
void ChainsOfRow(const LinePlane& plane, const ShearedRows& rows, int64_t v, int64_t floor,
                 const GridLineRules& rules, std::vector<Chain>& chains) {
  // Most rows hold too little ink for any line: counted a word at a time, they are done.
  if (static_cast<double>(InkCount(plane, rows, v, 0, plane.width - 1)) <
      rules.minDensity * static_cast<double>(floor))
    return;
  int64_t start = -1;
  int64_t last = -1;
  int64_t count = 0;
  auto close = [&] {
    const int64_t length = last - start + 1;
    if (start >= 0 && length >= floor && count >= rules.minDensity * length)
      chains.push_back(Chain{v, start, last});
  };
  ForEachInkPixel(plane, rows, v, 0, plane.width - 1, [&](int64_t u, int64_t) {
    if (start >= 0 && u - last > rules.maxGap + 1) {
      close();
      start = -1;
    }
    if (start < 0) {
      start = u;
      count = 0;
    }
    last = u;
    ++count;
  });
  close();
}

}  // namespace

int64_t RoundedShift(double x) {
  if (!(std::fabs(x) < 1073741824.0)) return std::llround(x);
  // Both exact: the truncation in range, and x less it, which is below 1 in size.
  const int32_t whole = static_cast<int32_t>(x);
  const double rest = x - static_cast<double>(whole);
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

ShearedRows::ShearedRows(const LinePlane& plane, double slope) {
  m_shift.resize(static_cast<size_t>(std::max<int64_t>(plane.width, 0)));
  int64_t low = 0;
  int64_t high = 0;
  for (int64_t u = 0; u < plane.width; ++u) {
    const int64_t shift = RoundedShift(slope * static_cast<double>(u));
    m_shift[static_cast<size_t>(u)] = shift;
    low = std::min(low, shift);
    high = std::max(high, shift);
    if (m_pieces.empty() || m_pieces.back().shift != shift)
      m_pieces.push_back(Piece{u, u, shift});
    else
      m_pieces.back().u1 = u;
  }
  m_firstRow = -high;
  m_lastRow = plane.height - 1 - low;
}

std::vector<LineBand> FindLineBands(const LinePlane& plane, const ShearedRows& rows,
                                    const GridLineRules& rules) {
  const int64_t floor =
      std::max<int64_t>(2, std::llround(rules.pictureShare * static_cast<double>(plane.width)));
  std::vector<Chain> chains;
  for (int64_t v = rows.FirstRow(); v <= rows.LastRow(); ++v)
    ChainsOfRow(plane, rows, v, floor, rules, chains);
  int64_t longest = 0;
  for (const Chain& c : chains) longest = std::max(longest, c.u1 - c.u0 + 1);
  const int64_t shortest =
      std::max<int64_t>(floor, std::llround(rules.lineShare * static_cast<double>(longest)));

  // Each sheared row's line: the hull of its long chains (a line may be cut by a crossing).
  std::vector<Chain> lines;
  for (const Chain& c : chains) {
    if (c.u1 - c.u0 + 1 < shortest) continue;
    if (!lines.empty() && lines.back().row == c.row) {
      lines.back().u0 = std::min(lines.back().u0, c.u0);
      lines.back().u1 = std::max(lines.back().u1, c.u1);
    } else {
      lines.push_back(c);
    }
  }

  std::vector<LineBand> bands;
  for (size_t i = 0; i < lines.size();) {
    LineBand band{lines[i].row, lines[i].row, lines[i].u0, lines[i].u1};
    size_t j = i + 1;
    while (j < lines.size() && lines[j].row == band.last + 1 && lines[j].u0 <= band.u1 &&
           lines[j].u1 >= band.u0) {
      band.last = lines[j].row;
      band.u0 = std::min(band.u0, lines[j].u0);
      band.u1 = std::max(band.u1, lines[j].u1);
      ++j;
    }
    i = j;
    if (band.last - band.first + 1 > rules.maxThickness) continue;  // an area of ink
    // The blurred edges of a line: rows beside it that are ink along much of its length.
    const double edge = rules.edgeShare * static_cast<double>(band.u1 - band.u0 + 1);
    if (band.last - band.first + 1 < rules.maxThickness &&
        InkCount(plane, rows, band.first - 1, band.u0, band.u1) >= edge)
      --band.first;
    if (band.last - band.first + 1 < rules.maxThickness &&
        InkCount(plane, rows, band.last + 1, band.u0, band.u1) >= edge)
      ++band.last;
    bands.push_back(band);
  }
  return bands;
}

void MarkLineBand(LinePlane& plane, const ShearedRows& rows, const LineBand& band) {
  for (int64_t v = band.first; v <= band.last; ++v)
    ForEachInkWord(plane, rows, v, band.u0, band.u1,
                   [&](int64_t base, uint64_t word, int64_t y) { plane.SetLines(base, y, word); });
}
