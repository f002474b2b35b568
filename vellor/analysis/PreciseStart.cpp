/*
 * Turns a click into the start of a trace: an ink pixel, the direction of the ink around it, and
 * the centre and width of its cross-section. FindNearestInk must come first, because it picks the
 * pixel and leaves the field at that ink's core level, at which the direction and the sections are
 * then read. The field keeps this level after the call.
 */
#include "vellor/analysis/PreciseStart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/CrossSection.h"

namespace {

constexpr int kDirectionReach = 5;

}  // namespace

BOOL FindNearestInk(CInkField& field, POINT click, POINT& nearest) {
  field.SetLevel(1);
  // Near the click the darkest ink wins over lighter lines (grid lines beside a curve, a click
  // into a dash gap); farther off, the nearest ink.
  double darkest = 0;
  for (int dy = -kStartReach; dy <= kStartReach; ++dy)
    for (int dx = -kStartReach; dx <= kStartReach; ++dx)
      darkest = std::max(darkest, field.At(static_cast<int64_t>(click.x) + dx,
                                           static_cast<int64_t>(click.y) + dy));
  int64_t best = -1;
  for (int dy = -kCentroidReach; dy <= kCentroidReach; ++dy)
    for (int dx = -kCentroidReach; dx <= kCentroidReach; ++dx) {
      const int64_t x = static_cast<int64_t>(click.x) + dx;
      const int64_t y = static_cast<int64_t>(click.y) + dy;
      const double w = field.At(x, y);
      // If the darkest ink near the click weighs 0.8, anything below 0.6 is passed over. With no
      // ink in the inner square, darkest stays 0 and any ink counts.
      if (w <= 0 || (darkest > 0 && w < kStartShare * darkest)) continue;
      const int64_t d = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
      // Squared distances suffice for comparing. On a tie the pixel met first stays, so the upper
      // row wins, then the left column.
      if (best >= 0 && d >= best) continue;
      best = d;
      nearest = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    }
  if (best < 0) return FALSE;
  field.SetLevel(field.CoreLevelNear(nearest.x, nearest.y));
  return TRUE;
}

BOOL FindPreciseStart(CInkField& field, POINT click, PreciseStart& start) {
  if (!FindNearestInk(field, click, start.nearest)) return FALSE;
  // The principal axis of the ink around the pixel is the curve's direction.
  double sw = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int dy = -kDirectionReach; dy <= kDirectionReach; ++dy)
    for (int dx = -kDirectionReach; dx <= kDirectionReach; ++dx) {
      // A disc, since a square's corners would pull the direction towards the diagonals.
      if (dx * dx + dy * dy > kDirectionReach * kDirectionReach) continue;
      const double w = field.At(static_cast<int64_t>(start.nearest.x) + dx,
                                static_cast<int64_t>(start.nearest.y) + dy);
      sw += w;
      sx += w * dx;
      sy += w * dy;
      sxx += w * dx * dx;
      syy += w * dy * dy;
      sxy += w * dx * dy;
    }
  const double mx = sx / sw, my = sy / sw;
  const double cxx = sxx / sw - mx * mx, cyy = syy / sw - my * my, cxy = sxy / sw - mx * my;
  // For ink along a 45 degree diagonal cxx equals cyy, so atan2 gives 90 degrees and half of it is
  // the direction. The axis has no front or back: a caller that needs both ways must also take the
  // opposite one.
  const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
  const double spread = std::sqrt((cxx - cyy) * (cxx - cyy) + 4 * cxy * cxy);
  const double major = (cxx + cyy + spread) / 2, minor = (cxx + cyy - spread) / 2;
  // Ink one pixel thin has no spread across, so a huge value replaces the division by zero; a lone
  // pixel gets it too.
  start.elongation = minor > 1e-9 ? std::sqrt(major / minor) : 1e9;
  start.dx = std::cos(angle);
  start.dy = std::sin(angle);

  const SubPixel from{static_cast<double>(start.nearest.x), static_cast<double>(start.nearest.y)};
  const std::vector<InkRun> runs = CrossSection(field, from, start.dx, start.dy, 6);
  const InkRun* best = nullptr;
  for (const InkRun& run : runs)
    if (!best || std::fabs(run.offset) < std::fabs(best->offset)) best = &run;
  start.centre = from;
  if (best) {
    // Offsets run along (-dy, dx): with the direction (1, 0), an offset of 2 moves the centre 2
    // pixels down. Without a run the centre stays on the pixel.
    start.centre = SubPixel{from.x - start.dy * best->offset, from.y + start.dx * best->offset};
    start.width = std::max(1.0, best->width);
  }
  // A click at a dash's end sees only part of the width: the widest of three sections.
  for (const double along : {-2.0, 2.0}) {
    const SubPixel at{start.centre.x + start.dx * along, start.centre.y + start.dy * along};
    for (const InkRun& run : CrossSection(field, at, start.dx, start.dy, 6))
      if (!run.atEnd && std::fabs(run.offset) <= 1.5 && run.width <= 2 * start.width)
        start.width = std::max(start.width, run.width);
  }
  return TRUE;
}
