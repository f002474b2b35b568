/*
 * Finds a line crossing near a click by letting the ink vote. The 25 by 25 square around the click
 * is read twice through one ink field: first for its strongest value, which becomes the field's
 * level, then for votes, each pixel with enough ink adding its weight at every angle. The two
 * strongest lines far enough apart in angle are intersected, and the caller's point is written
 * only once all tests have passed.
 */
#include "vellor/analysis/LineCrossing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace {

constexpr int kReach = 12;           // half the side of the square looked at
constexpr int kAngles = 90;          // 2 degrees apart
constexpr double kRhoStep = 0.5;     // pixels
constexpr int kMinimumApart = 10;    // angle steps: 20 degrees
constexpr double kMinimumVotes = 5;  // pixels of full ink along a line
constexpr double kPi = 3.14159265358979323846;

struct Line {
  int angle = -1;
  double rho = 0;
  double votes = 0;
};

}  // namespace

BOOL FindLineCrossing(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                      POINT click, POINT& crossing) {
  CInkField field(map, mask, weights);
  double level = 0;
  for (int dy = -kReach; dy <= kReach; ++dy)
    for (int dx = -kReach; dx <= kReach; ++dx)
      level = std::max(level, field.At(static_cast<int64_t>(click.x) + dx,
                                       static_cast<int64_t>(click.y) + dy));
  if (level <= 0) return FALSE;
  field.SetLevel(level);

  // Votes of every ink pixel for the lines through it, by angle and distance from the click.
  const int bins = static_cast<int>(2 * kReach * 1.5 / kRhoStep) + 1;
  // Bin 36 of the 73 stands for distance 0. A corner of the square lies 12 * sqrt(2), about 17
  // pixels, from the click, at most 34 bins from the middle, so no vote falls outside.
  const int middle = bins / 2;
  std::vector<double> votes(static_cast<size_t>(kAngles) * bins, 0.0);
  double cosines[kAngles], sines[kAngles];
  for (int a = 0; a < kAngles; ++a) {
    cosines[a] = std::cos(a * kPi / kAngles);
    sines[a] = std::sin(a * kPi / kAngles);
  }
  for (int dy = -kReach; dy <= kReach; ++dy)
    for (int dx = -kReach; dx <= kReach; ++dx) {
      const double w =
          field.At(static_cast<int64_t>(click.x) + dx, static_cast<int64_t>(click.y) + dy);
      if (w < 0.2) continue;
      for (int a = 0; a < kAngles; ++a) {
        const int bin =
            middle + static_cast<int>(std::lround((dx * cosines[a] + dy * sines[a]) / kRhoStep));
        if (bin >= 0 && bin < bins) votes[static_cast<size_t>(a) * bins + bin] += w;
      }
    }
  auto strongest = [&](int apartFrom) {
    Line best;
    for (int a = 0; a < kAngles; ++a) {
      if (apartFrom >= 0) {
        const int apart = std::abs(a - apartFrom);
        // Angles wrap round: steps 2 and 88 differ by 86, but as lines they are only 4 steps (8
        // degrees) apart and are passed over. Otherwise a neighbouring angle of the first line
        // could win as the second.
        if (std::min(apart, kAngles - apart) < kMinimumApart) continue;
      }
      for (int b = 0; b < bins; ++b) {
        const double v = votes[static_cast<size_t>(a) * bins + b];
        if (v > best.votes) best = Line{a, (b - middle) * kRhoStep, v};
      }
    }
    return best;
  };
  const Line first = strongest(-1);
  if (first.votes < kMinimumVotes) return FALSE;
  const Line second = strongest(first.angle);
  if (second.votes < kMinimumVotes) return FALSE;

  // x cos a + y sin a = rho for both lines, relative to the click.
  const double c1 = cosines[first.angle], s1 = sines[first.angle];
  const double c2 = cosines[second.angle], s2 = sines[second.angle];
  const double det = c1 * s2 - s1 * c2;
  if (std::fabs(det) < 1e-9) return FALSE;
  // Steps 0 and 45 with rho 3 and -2 give det 1 and the crossing (3, -2), 3.6 pixels from the
  // click and so accepted.
  const double x = (first.rho * s2 - second.rho * s1) / det;
  const double y = (c1 * second.rho - c2 * first.rho) / det;
  if (std::hypot(x, y) > kCrossingSnapReach) return FALSE;
  crossing = POINT{click.x + static_cast<LONG>(std::lround(x)),
                   click.y + static_cast<LONG>(std::lround(y))};
  return TRUE;
}
