#include "vellor/analysis/InkRule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "vellor/analysis/Centroid.h"

namespace {

struct Rgb {
  double r, g, b;
};

Rgb ColorOf(const RGBQUAD* colors, int colorCount, BYTE index) {
  if (index >= colorCount) return {0, 0, 0};
  const RGBQUAD& quad = colors[index];
  return {static_cast<double>(quad.rgbRed), static_cast<double>(quad.rgbGreen),
          static_cast<double>(quad.rgbBlue)};
}

double Dot(const Rgb& a, const Rgb& b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
Rgb Minus(const Rgb& a, const Rgb& b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
// What is left of a colour once its grey is taken away.
Rgb Chroma(const Rgb& a) {
  const double grey = (a.r + a.g + a.b) / 3;
  return {a.r - grey, a.g - grey, a.b - grey};
}

// The nearest ink pixel to the click within the centroid's reach, the first in row order of
// equally near ones; FALSE when there is none.
bool NearestInk(const InkTable& any, const CColorMap& map, const CMaskMap& mask, POINT click,
                POINT& found) {
  int64_t best = -1;
  for (int dy = -kCentroidReach; dy <= kCentroidReach; ++dy) {
    for (int dx = -kCentroidReach; dx <= kCentroidReach; ++dx) {
      const int64_t x = static_cast<int64_t>(click.x) + dx;
      const int64_t y = static_cast<int64_t>(click.y) + dy;
      if (!IsInkBy(any, map, mask, x, y)) continue;
      const int64_t distance = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
      if (best < 0 || distance < best) {
        best = distance;
        found = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
      }
    }
  }
  return best >= 0;
}

}  // namespace

InkTable AnyColourInk(const CColorMap& map) {
  InkTable table;
  table.ink.fill(true);
  table.ink[map.m_background] = false;
  return table;
}

InkTable CurveColourInk(const CColorMap& map, const CMaskMap& mask, const RGBQUAD* colors,
                        int colorCount, POINT click) {
  const InkTable any = AnyColourInk(map);
  POINT nearest{0, 0};
  if (!colors || colorCount <= 0 || !NearestInk(any, map, mask, click, nearest)) return any;

  const Rgb paper = ColorOf(colors, colorCount, map.m_background);
  // The core of the curve: its colour farthest from the paper near that pixel.
  double farthest = -1;
  Rgb curve{0, 0, 0};
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int64_t x = static_cast<int64_t>(nearest.x) + dx;
      const int64_t y = static_cast<int64_t>(nearest.y) + dy;
      if (!IsInkBy(any, map, mask, x, y)) continue;
      const Rgb color =
          ColorOf(colors, colorCount, map.Cell(static_cast<LONG>(x), static_cast<LONG>(y)));
      const Rgb away = Minus(color, paper);
      const double distance = Dot(away, away);
      if (distance > farthest) {
        farthest = distance;
        curve = color;
      }
    }
  }

  InkTable table;
  const Rgb towardCurve = Minus(curve, paper);
  const double span = Dot(towardCurve, towardCurve);
  // A coloured curve is told from grey grid lines and black text by its hue as well.
  const Rgb hue = Minus(Chroma(curve), Chroma(paper));
  const double hueSize = std::sqrt(Dot(hue, hue));
  const bool coloured = hueSize >= kCurveMinimumHue;
  for (int index = 0; index < 256; ++index) {
    if (index == map.m_background) continue;
    const Rgb color = ColorOf(colors, colorCount, static_cast<BYTE>(index));
    const Rgb fromPaper = Minus(color, paper);
    // Where the colour lies on the way from the paper to the curve's colour, and how far off.
    const double share = span > 0 ? Dot(fromPaper, towardCurve) / span : 0;
    const Rgb fromCurve = Minus(color, curve);
    const Rgb off =
        Minus(fromPaper, Rgb{towardCurve.r * share, towardCurve.g * share, towardCurve.b * share});
    const bool nearCurve = Dot(fromCurve, fromCurve) <= kCurveColourReach * kCurveColourReach;
    const bool fringe = span > 0 && share >= kCurveFringeShare && share <= 1.0 &&
                        Dot(off, off) <= kCurveFringeOffset * kCurveFringeOffset;
    if (!nearCurve && !fringe) continue;
    // Its hue must carry at least half of what its share of the curve's colour would give.
    const double along =
        Dot(Minus(Chroma(color), Chroma(paper)), hue) / (hueSize > 0 ? hueSize : 1);
    table.ink[index] = !coloured || along >= 0.5 * std::min(share, 1.0) * hueSize;
  }
  return table;
}

namespace {

// Whether the ink of `table` connected to `seed` within the centroid's square around `click`
// reaches kContinuedLength pixels from the seed.
bool RunsOn(const InkTable& table, const CColorMap& map, const CMaskMap& mask, POINT click,
            POINT seed) {
  const int side = 2 * kCentroidReach + 1;
  std::vector<char> seen(static_cast<size_t>(side) * side, 0);
  auto index = [&](int64_t x, int64_t y) {
    return static_cast<size_t>((y - click.y + kCentroidReach) * side +
                               (x - click.x + kCentroidReach));
  };
  std::vector<POINT> pending{seed};
  seen[index(seed.x, seed.y)] = 1;
  while (!pending.empty()) {
    const POINT p = pending.back();
    pending.pop_back();
    const int64_t fx = static_cast<int64_t>(p.x) - seed.x, fy = static_cast<int64_t>(p.y) - seed.y;
    if (fx * fx + fy * fy >= int64_t{kContinuedLength} * kContinuedLength) return true;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int64_t x = static_cast<int64_t>(p.x) + dx, y = static_cast<int64_t>(p.y) + dy;
        if (std::llabs(x - click.x) > kCentroidReach || std::llabs(y - click.y) > kCentroidReach)
          continue;
        if (seen[index(x, y)] || !IsInkBy(table, map, mask, x, y)) continue;
        seen[index(x, y)] = 1;
        pending.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
      }
  }
  return false;
}

}  // namespace

InkTable ContinuedCurveColourInk(const CColorMap& map, const CMaskMap& mask, const RGBQUAD* colors,
                                 int colorCount, POINT click) {
  const InkTable any = AnyColourInk(map);
  if (colors && colorCount > 0) {
    // The ink near the click, nearest first (row order among equally near ones).
    std::vector<std::pair<int, POINT>> nearby;
    for (int dy = -kContinuedReach; dy <= kContinuedReach; ++dy)
      for (int dx = -kContinuedReach; dx <= kContinuedReach; ++dx) {
        const int distance = dx * dx + dy * dy;
        const int64_t x = static_cast<int64_t>(click.x) + dx;
        const int64_t y = static_cast<int64_t>(click.y) + dy;
        if (distance > kContinuedReach * kContinuedReach || !IsInkBy(any, map, mask, x, y))
          continue;
        nearby.emplace_back(distance, POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
      }
    std::stable_sort(nearby.begin(), nearby.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, at] : nearby) {
      const InkTable table = CurveColourInk(map, mask, colors, colorCount, at);
      if (RunsOn(table, map, mask, click, at)) return table;
    }
  }
  return CurveColourInk(map, mask, colors, colorCount, click);
}
