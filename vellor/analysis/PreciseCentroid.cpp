#include "vellor/analysis/PreciseCentroid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/PreciseStart.h"

namespace {

// The share of the core that makes a pixel part of a blob's core; lighter pixels (grid lines,
// the fringe) only count beside it.
constexpr double kBlobCore = 0.6;

// The way from the paper to the core's colour in the colour table, for the light fringes the
// click's rule leaves out. Empty (span 0) without a table.
struct FringeColours {
  const CColorMap& map;
  const CMaskMap& mask;
  const RGBQUAD* colors = nullptr;
  int count = 0;
  RGBQUAD paper{};
  double r = 0, g = 0, b = 0, span = 0;  // the core's colour less the paper's
};

bool Readable(const CColorMap& map, const CMaskMap& mask, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < map.Width() && y < map.Height() &&
         !mask.IsMasked(static_cast<LONG>(x), static_cast<LONG>(y));
}

// The core is the strongest colour within 2 pixels of the nearest ink, as the field's level.
FringeColours FringeColoursNear(const CColorMap& map, const CMaskMap& mask,
                                const InkWeights& weights, const RGBQUAD* colors, int colorCount,
                                POINT nearest) {
  FringeColours fringe{map, mask};
  if (!colors || colorCount <= map.m_background) return fringe;
  float strongest = 0;
  int core = -1;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int64_t x = int64_t{nearest.x} + dx, y = int64_t{nearest.y} + dy;
      if (!Readable(map, mask, x, y)) continue;
      const BYTE index = map.Cell(static_cast<LONG>(x), static_cast<LONG>(y));
      if (weights.weight[index] > strongest) strongest = weights.weight[index], core = index;
    }
  if (core < 0 || core >= colorCount) return fringe;
  fringe.colors = colors;
  fringe.count = colorCount;
  fringe.paper = colors[map.m_background];
  fringe.r = colors[core].rgbRed - fringe.paper.rgbRed;
  fringe.g = colors[core].rgbGreen - fringe.paper.rgbGreen;
  fringe.b = colors[core].rgbBlue - fringe.paper.rgbBlue;
  fringe.span = fringe.r * fringe.r + fringe.g * fringe.g + fringe.b * fringe.b;
  return fringe;
}

// How far a pixel's colour lies on the way from the paper to the core's, when it lies near
// that way: its share of the core's colour, at most 1.
double FringeShare(const FringeColours& fringe, int64_t x, int64_t y) {
  if (!(fringe.span > 0) || !Readable(fringe.map, fringe.mask, x, y)) return 0;
  const BYTE index = fringe.map.Cell(static_cast<LONG>(x), static_cast<LONG>(y));
  if (index == fringe.map.m_background || index >= fringe.count) return 0;
  const RGBQUAD& c = fringe.colors[index];
  const double r = c.rgbRed - fringe.paper.rgbRed, g = c.rgbGreen - fringe.paper.rgbGreen,
               b = c.rgbBlue - fringe.paper.rgbBlue;
  const double share = (r * fringe.r + g * fringe.g + b * fringe.b) / fringe.span;
  if (!(share > 0)) return 0;
  const double offR = r - share * fringe.r, offG = g - share * fringe.g,
               offB = b - share * fringe.b;
  if (offR * offR + offG * offG + offB * offB > kCurveFringeOffset * kCurveFringeOffset) return 0;
  return std::min(share, 1.0);
}

// Within the centroid's square around the click, as the classic snap.
SubPixel BlobCentre(const CInkField& field, const FringeColours& fringe, POINT click, POINT seed,
                    double& elongation) {
  const int side = 2 * kCentroidReach + 1;
  std::vector<char> state(static_cast<size_t>(side) * side, 0);  // 1 core, 2 fringe
  auto index = [&](int64_t x, int64_t y) {
    return static_cast<size_t>((y - click.y + kCentroidReach) * side +
                               (x - click.x + kCentroidReach));
  };
  auto within = [&](int64_t x, int64_t y) {
    return std::llabs(x - click.x) <= kCentroidReach && std::llabs(y - click.y) <= kCentroidReach;
  };
  elongation = 1;
  if (!within(seed.x, seed.y))
    return SubPixel{static_cast<double>(seed.x), static_cast<double>(seed.y)};
  std::vector<POINT> pending{seed};
  state[index(seed.x, seed.y)] = 1;
  double sw = 0, sx = 0, sy = 0;
  // The core's own shape: a marker is round, a line long.
  double cn = 0, cx = 0, cy = 0, cxx = 0, cyy = 0, cxy = 0;
  auto grow = [&] {
    while (!pending.empty()) {
      const POINT p = pending.back();
      pending.pop_back();
      const double px = p.x, py = p.y;
      cn += 1;
      cx += px;
      cy += py;
      cxx += px * px;
      cyy += py * py;
      cxy += px * py;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int64_t x = static_cast<int64_t>(p.x) + dx, y = static_cast<int64_t>(p.y) + dy;
          if (!within(x, y) || state[index(x, y)] == 1) continue;
          if (field.At(x, y) >= kBlobCore) {
            state[index(x, y)] = 1;
            pending.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
          } else {
            state[index(x, y)] = 2;
          }
        }
    }
  };
  grow();
  // A lighter line drawn across a marker cuts its core in parts: the parts within the
  // marker's reach of the centre so far belong to it too.
  for (int round = 0; round < 3; ++round) {
    const double mx = cx / cn, my = cy / cn;
    const double reach = 1.5 * std::sqrt(cn / 3.14159265358979) + 1;
    for (int64_t y = int64_t{click.y} - kCentroidReach; y <= int64_t{click.y} + kCentroidReach; ++y)
      for (int64_t x = int64_t{click.x} - kCentroidReach; x <= int64_t{click.x} + kCentroidReach;
           ++x) {
        if (state[index(x, y)] == 1 || field.At(x, y) < kBlobCore) continue;
        if (std::hypot(static_cast<double>(x) - mx, static_cast<double>(y) - my) > reach) continue;
        state[index(x, y)] = 1;
        pending.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
      }
    if (pending.empty()) break;
    grow();
  }
  for (int64_t y = int64_t{click.y} - kCentroidReach; y <= int64_t{click.y} + kCentroidReach; ++y)
    for (int64_t x = int64_t{click.x} - kCentroidReach; x <= int64_t{click.x} + kCentroidReach;
         ++x) {
      if (state[index(x, y)] == 0) continue;
      double w = field.At(x, y);
      if (w <= 0 && state[index(x, y)] == 2) w = FringeShare(fringe, x, y);
      sw += w;
      sx += w * static_cast<double>(x);
      sy += w * static_cast<double>(y);
    }
  const double mx = cx / cn, my = cy / cn;
  const double vxx = cxx / cn - mx * mx, vyy = cyy / cn - my * my, vxy = cxy / cn - mx * my;
  const double spread = std::sqrt((vxx - vyy) * (vxx - vyy) + 4 * vxy * vxy);
  const double major = (vxx + vyy + spread) / 2, minor = (vxx + vyy - spread) / 2;
  elongation = minor > 1e-9 ? std::sqrt(major / minor) : (major > 1e-9 ? 1e9 : 1);
  return SubPixel{sx / sw, sy / sw};
}

}  // namespace

BOOL FindPreciseCentre(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                       POINT click, SubPixel& centre, const RGBQUAD* colors, int colorCount) {
  CInkField field(map, mask, weights);
  PreciseStart start;
  if (!FindPreciseStart(field, click, start)) return FALSE;
  // The seed of the core: the strongest pixel next to the nearest ink.
  POINT seed = start.nearest;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (field.At(static_cast<int64_t>(start.nearest.x) + dx,
                   static_cast<int64_t>(start.nearest.y) + dy) > field.At(seed.x, seed.y))
        seed = POINT{start.nearest.x + dx, start.nearest.y + dy};
  double elongation = 1;
  const FringeColours fringe =
      FringeColoursNear(map, mask, weights, colors, colorCount, start.nearest);
  centre = BlobCentre(field, fringe, click, seed, elongation);
  if (elongation >= kLineElongation) centre = start.centre;
  return TRUE;
}

SubPixel CentreOfRun(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                     const AutoPoint& found, SubPixel from, SubPixel to) {
  CInkField field(map, mask, weights);
  const SubPixel pixel{static_cast<double>(found.pixel.x), static_cast<double>(found.pixel.y)};
  field.SetLevel(field.CoreLevelNear(found.pixel.x, found.pixel.y));
  const double lx = to.x - from.x, ly = to.y - from.y;
  const double length = std::hypot(lx, ly);
  if (!(length > 0) || !std::isfinite(length)) return pixel;
  const double ux = lx / length, uy = ly / length;
  // The run's middle pixel moved onto the exact line.
  const double along = (pixel.x - from.x) * ux + (pixel.y - from.y) * uy;
  const SubPixel middle{from.x + ux * along, from.y + uy * along};
  // Along the line, over the run and a pixel of fringe each side.
  // The run counts pixel steps along the line's longer side.
  const double reach =
      (static_cast<double>(found.runLength) / 2 + 1.5) / std::max(std::fabs(ux), std::fabs(uy));
  double sw = 0, st = 0;
  for (double t = -reach; t <= reach; t += 0.25) {
    const double w = field.Between(middle.x + ux * t, middle.y + uy * t);
    sw += w;
    st += w * t;
  }
  if (sw <= 0) return pixel;
  return SubPixel{middle.x + ux * st / sw, middle.y + uy * st / sw};
}
