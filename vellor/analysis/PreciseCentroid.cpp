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

// A fringe pixel's share of the core's colour by the colour table: how far its colour lies on
// the way from the paper to the core's, when it lies near that way. Zero without a table.
class CFringeShare {
 public:
  CFringeShare(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
               const RGBQUAD* colors, int colorCount, POINT nearest)
      : m_map(map), m_mask(mask), m_colors(colors), m_count(colors ? colorCount : 0) {
    if (m_count <= map.m_background) return;
    // The core: the strongest colour within 2 pixels of the nearest ink, as the field's level.
    double level = 0;
    int core = -1;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int64_t x = int64_t{nearest.x} + dx, y = int64_t{nearest.y} + dy;
        if (!Readable(x, y)) continue;
        const BYTE index = map.Cell(static_cast<LONG>(x), static_cast<LONG>(y));
        if (weights.weight[index] > level) level = weights.weight[index], core = index;
      }
    if (core < 0 || core >= m_count) return;
    m_paper = colors[map.m_background];
    const RGBQUAD& c = colors[core];
    m_ax = c.rgbRed - m_paper.rgbRed;
    m_ay = c.rgbGreen - m_paper.rgbGreen;
    m_az = c.rgbBlue - m_paper.rgbBlue;
    m_span = m_ax * m_ax + m_ay * m_ay + m_az * m_az;
  }

  double At(int64_t x, int64_t y) const {
    if (!(m_span > 0) || !Readable(x, y)) return 0;
    const BYTE index = m_map.Cell(static_cast<LONG>(x), static_cast<LONG>(y));
    if (index == m_map.m_background || index >= m_count) return 0;
    const RGBQUAD& c = m_colors[index];
    const double r = c.rgbRed - m_paper.rgbRed, g = c.rgbGreen - m_paper.rgbGreen,
                 b = c.rgbBlue - m_paper.rgbBlue;
    const double share = (r * m_ax + g * m_ay + b * m_az) / m_span;
    if (!(share > 0)) return 0;
    const double or_ = r - share * m_ax, og = g - share * m_ay, ob = b - share * m_az;
    if (or_ * or_ + og * og + ob * ob > kCurveFringeOffset * kCurveFringeOffset) return 0;
    return std::min(share, 1.0);
  }

 private:
  bool Readable(int64_t x, int64_t y) const {
    return x >= 0 && y >= 0 && x < m_map.Width() && y < m_map.Height() &&
           !m_mask.IsMasked(static_cast<LONG>(x), static_cast<LONG>(y));
  }

  const CColorMap& m_map;
  const CMaskMap& m_mask;
  const RGBQUAD* m_colors;
  int m_count;
  RGBQUAD m_paper{};
  double m_ax = 0, m_ay = 0, m_az = 0, m_span = 0;
};

// Within the centroid's square around the click, as the classic snap.
SubPixel BlobCentre(const CInkField& field, const CFringeShare& fringe, POINT click, POINT seed,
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
      if (w <= 0 && state[index(x, y)] == 2) w = fringe.At(x, y);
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
  const CFringeShare fringe(map, mask, weights, colors, colorCount, start.nearest);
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
