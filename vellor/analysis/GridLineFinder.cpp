#include "vellor/analysis/GridLineFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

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

std::vector<Family> FindFamilies(const LinePlane& plane, const std::vector<double>& slopes,
                                 const GridLineRules& rules) {
  std::vector<Family> families;
  for (double slope : slopes) {
    Family family{ShearedRows(plane, slope), {}};
    family.bands = FindLineBands(plane, family.rows, rules);
    families.push_back(std::move(family));
  }
  return families;
}

void MarkFamilies(LinePlane& plane, LinePlane& twin, const std::vector<Family>& families) {
  for (const Family& family : families)
    for (const LineBand& band : family.bands) MarkLineBand(plane, twin, family.rows, band);
}

PlanePixels EraseFamilies(const LinePlane& plane, const std::vector<Family>& families,
                          const GridLineRules& rules) {
  PlanePixels erased;
  for (const Family& family : families)
    for (const LineBand& band : family.bands)
      EraseLineBand(plane, family.rows, band, rules, erased);
  return erased;
}

std::vector<POINT> FindInPlanes(const CColorMap& map, const CMaskMap& mask,
                                const std::vector<LineDirection>& directions,
                                const GridLineRules& rules) {
  std::vector<POINT> found;
  LinePlane rows;
  rows.width = map.Width();
  rows.height = map.Height();
  rows.bits.assign(static_cast<size_t>(rows.width * rows.height), 0);
  const LONG width = map.Width();
  const BYTE background = map.m_background;
  const LONG covered = std::min<LONG>(width, static_cast<LONG>(mask.m_colCount));
  for (LONG y = 0; y < map.Height(); ++y) {
    const BYTE* cells = map.Row(y);
    const BYTE* erased = mask.RowOrNull(y);
    uint8_t* out = &rows.bits[static_cast<size_t>(y) * static_cast<size_t>(width)];
    // Plain loops over locals, so that the compiler can do many pixels at once.
    if (erased && covered == width) {
      for (LONG x = 0; x < width; ++x)
        out[x] = static_cast<uint8_t>((cells[x] != background) & (erased[x] == 0));
      continue;
    }
    for (LONG x = 0; x < width; ++x) out[x] = static_cast<uint8_t>(cells[x] != background);
    if (!erased) continue;
    for (LONG x = 0; x < covered; ++x)
      if (erased[x]) out[x] = 0;
  }
  // Columns are searched as the rows of the transposed plane.
  LinePlane columns = Transposed(rows);
  const std::vector<Family> across = FindFamilies(rows, Slopes(directions, false), rules);
  const std::vector<Family> down = FindFamilies(columns, Slopes(directions, true), rules);
  // Each side must know the other's lines before it tells curves from lines.
  MarkFamilies(rows, columns, across);
  MarkFamilies(columns, rows, down);
  PlanePixels erased = EraseFamilies(rows, across, rules);
  for (const auto& p : EraseFamilies(columns, down, rules)) erased.push_back({p.second, p.first});
  for (const auto& p : erased) {
    uint8_t& bits = rows.At(p.first, p.second);
    if (bits & kPlaneErase) continue;
    bits |= kPlaneErase;
    found.push_back(POINT{static_cast<LONG>(p.first), static_cast<LONG>(p.second)});
  }
  std::sort(found.begin(), found.end(),
            [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return found;
}

}  // namespace

std::vector<POINT> FindGridLines(const CColorMap& map, const CMaskMap& mask,
                                 const std::vector<LineDirection>& directions, BOOL* outOfMemory,
                                 const GridLineRules& rules) {
  if (outOfMemory) *outOfMemory = FALSE;
  if (!map.IsAllocated() || map.Width() <= 0 || map.Height() <= 0) return {};
  const uint64_t pixels = static_cast<uint64_t>(map.Width()) * static_cast<uint64_t>(map.Height());
  try {
    if (2 * pixels > CColorMap::SizeLimit()) throw std::bad_alloc();
    return FindInPlanes(map, mask, directions, rules);
  } catch (const std::bad_alloc&) {
    if (outOfMemory) *outOfMemory = TRUE;
    return {};
  }
}
