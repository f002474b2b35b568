#include "vellor/analysis/LineTrace.h"

#include <cmath>
#include <cstdint>

#include "platform/classlib/UserInterface.h"
#include "vellor/analysis/Centroid.h"

namespace {

// Pixel differences of far-apart points do not fit in 32 bits.
double Difference(LONG a, LONG b) { return static_cast<double>(static_cast<int64_t>(a) - b); }

// One step of `scale` (15 forwards, -15 backwards) along direction d; the picture's y axis
// points down, so the sine's sign flips.
void Step(POINT& p, double d, double scale) {
  p.x = static_cast<LONG>(p.x + static_cast<LONG>(std::trunc(scale * std::cos(d))));
  p.y = static_cast<LONG>(p.y + static_cast<LONG>(std::trunc(-scale * std::sin(d))));
}

}  // namespace

double XAxisAngle(const AxisCalibration& calibration) {
  const POINT& origin = calibration.m_originPixel;
  const POINT& limit = calibration.m_xLimitPixel;
  return std::atan2(Difference(origin.y, limit.y), Difference(limit.x, origin.x));
}

double TraceDirection(const CTracedList& traced, int end, const AxisCalibration& calibration) {
  const int count = traced.GetCount();
  if (count < 2) return XAxisAngle(calibration);
  const POINT& a = end > 0 ? traced[count - 1] : traced[1];
  const POINT& b = end > 0 ? traced[count - 2] : traced[0];
  return std::atan2(Difference(b.y, a.y), Difference(a.x, b.x));
}

BOOL IsTracedPoint(const CTracedList& traced, LONG x, LONG y) { return traced.Contains(x, y); }

BOOL TraceLine(const CColorMap* colorMap, const CMaskMap& mask, const AxisCalibration& calibration,
               LONG x0, LONG y0, CTracedList& traced) {
  if (!colorMap || !colorMap->IsAllocated()) {
    traced.RemoveAll();
    return FALSE;
  }
  return TraceLine(colorMap, mask, AnyColourInk(*colorMap), calibration, x0, y0, traced);
}

BOOL TraceLine(const CColorMap* colorMap, const CMaskMap& mask, const InkTable& ink,
               const AxisCalibration& calibration, LONG x0, LONG y0, CTracedList& traced) {
  CWaitCursor wait;
  traced.RemoveAll();
  POINT p{x0, y0};
  if (SnapToCentroid(colorMap, mask, ink, p) == 0) return FALSE;

  // Forward pass. The snapped points lie within the picture, so every step stays within
  // 30 pixels of it and the coordinates cannot overflow.
  double d = 0.0;
  for (;;) {
    traced.AddTail(p);
    d = TraceDirection(traced, 1, calibration);
    Step(p, d, kTraceStep);
    if (SnapToCentroid(colorMap, mask, ink, p) == 0 || IsTracedPoint(traced, p.x, p.y)) break;
  }

  // Backward pass, from the click itself against the forward pass's last direction. The click
  // was within 15 pixels of ink, so it too lies near the picture.
  p = POINT{x0, y0};
  Step(p, d, -kTraceStep);
  if (SnapToCentroid(colorMap, mask, ink, p) == 0 || IsTracedPoint(traced, p.x, p.y)) return TRUE;
  for (;;) {
    traced.AddHead(p);
    const double e = TraceDirection(traced, 0, calibration);
    Step(p, e, -kTraceStep);
    if (SnapToCentroid(colorMap, mask, ink, p) == 0 || IsTracedPoint(traced, p.x, p.y)) break;
  }
  return TRUE;
}
