#include "vellor/analysis/GridLineFinder.h"

#include <cmath>

#include "vellor/analysis/BandErase.h"
#include "vellor/analysis/LineBands.h"
#include "vellor/analysis/LinePlane.h"

namespace {

// Steeper shears than this are no near-axis lines; flatter ones are the rows themselves.
constexpr double kMaxSlope = 0.5;
constexpr double kMinSlope = 0.0044;  // tan(0.25 degree)

struct Family {
  ShearedRows rows;
  std::vector<LineBand> bands;
};

// Slopes of the plane's rows: 0 and each direction near them, as dy / dx (or dx / dy for the
// transposed plane of the columns).
std::vector<double> Slopes(const std::vector<LineDirection>& directions, bool columns) {
  std::vector<double> slopes{0.0};
  for (const LineDirection& d : directions) {
    const double along = columns ? d.dy : d.dx;
    const double across = columns ? d.dx : d.dy;
    if (std::fabs(along) < std::fabs(across) || along == 0) continue;
    const double slope = across / along;
    if (std::fabs(slope) < kMinSlope || std::fabs(slope) > kMaxSlope) continue;
    bool known = false;
    for (double s : slopes) known = known || std::fabs(s - slope) < kMinSlope;
    if (!known) slopes.push_back(slope);
  }
  return slopes;
}

std::vector<Family> FindFamilies(LinePlane& plane, const std::vector<double>& slopes,
                                 const GridLineRules& rules) {
  std::vector<Family> families;
  for (double slope : slopes) {
    Family family{ShearedRows(plane, slope), {}};
    family.bands = FindLineBands(plane, family.rows, rules);
    families.push_back(std::move(family));
  }
  for (const Family& family : families)
    for (const LineBand& band : family.bands) MarkLineBand(plane, family.rows, band);
  return families;
}

void EraseFamilies(LinePlane& plane, const std::vector<Family>& families,
                   const GridLineRules& rules) {
  for (const Family& family : families)
    for (const LineBand& band : family.bands) EraseLineBand(plane, family.rows, band, rules);
}

}  // namespace

std::vector<POINT> FindGridLines(const CColorMap& map, const CMaskMap& mask,
                                 const std::vector<LineDirection>& directions,
                                 const GridLineRules& rules) {
  std::vector<POINT> found;
  if (!map.IsAllocated() || map.Width() <= 0 || map.Height() <= 0) return found;
  LinePlane rows;
  rows.width = map.Width();
  rows.height = map.Height();
  rows.bits.assign(static_cast<size_t>(rows.width * rows.height), 0);
  for (LONG y = 0; y < map.Height(); ++y) {
    const BYTE* cells = map.Row(y);
    const BYTE* erased = mask.RowOrNull(y);
    uint8_t* out = &rows.At(0, y);
    for (LONG x = 0; x < map.Width(); ++x) {
      const bool masked = erased && static_cast<uint32_t>(x) < mask.m_colCount && erased[x];
      out[x] = cells[x] != map.m_background && !masked ? kPlaneInk : 0;
    }
  }
  // Columns are searched as the rows of the transposed plane.
  LinePlane columns;
  TransposeInto(rows, columns, 0, true);
  const std::vector<Family> across = FindFamilies(rows, Slopes(directions, false), rules);
  const std::vector<Family> down = FindFamilies(columns, Slopes(directions, true), rules);
  // Each side must know the other's lines before it tells curves from lines.
  TransposeInto(columns, rows, kPlaneLine, false);
  TransposeInto(rows, columns, 0, true);
  EraseFamilies(rows, across, rules);
  EraseFamilies(columns, down, rules);
  TransposeInto(columns, rows, kPlaneErase, false);
  for (int64_t y = 0; y < rows.height; ++y) {
    for (int64_t x = 0; x < rows.width; ++x) {
      if (rows.At(x, y) & kPlaneErase)
        found.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
    }
  }
  return found;
}
