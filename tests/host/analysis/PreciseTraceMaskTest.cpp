// The precise tracer at erased pixels: a line the user erased across the curve is bridged, but
// where the curve ends in an erased line (a plot's frame after Erase Grid Lines) the walk does
// not go on over the open paper beyond to the ink there (a tick label).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vellor/analysis/PreciseTrace.h"

namespace {

constexpr LONG kWidth = 200, kHeight = 60, kRow = 30;

struct ErasedCase {
  const char* name;
  LONG erasedFrom, erasedTo;  // the erased columns across the curve
  LONG curveFrom, curveTo;    // the curve's columns, where it is not erased
  LONG farFrom, farTo;        // more ink on the curve's row beyond, 0 for none
  LONG reachedLeft;           // the leftmost column the trace must reach, or not pass
  bool reaches;
};

TEST(PreciseTraceMask, BridgesAnErasedCrossingButNotOpenPaperBeyondAnErasedEnd) {
  const ErasedCase cases[] = {
      // A grid line erased across the curve: the trace goes on to the curve's left end.
      {"erased crossing", 80, 82, 10, 190, 0, 0, 12, true},
      // The curve ends in the erased frame; 8 px of paper further lies a label's stroke.
      {"erased end, label beyond", 60, 62, 60, 190, 40, 52, 59, false},
  };
  for (const ErasedCase& c : cases) {
    SCOPED_TRACE(c.name);
    CColorMap map;
    ASSERT_TRUE(map.Allocate(kWidth, kHeight));
    map.m_background = 0;
    for (LONG y = 0; y < kHeight; ++y) std::fill(map.Row(y), map.Row(y) + kWidth, BYTE{0});
    auto ink = [&](LONG from, LONG to) {
      for (LONG x = from; x <= to; ++x)
        for (LONG y = kRow - 1; y <= kRow + 1; ++y) map.Row(y)[x] = 1;
    };
    ink(c.curveFrom, c.curveTo);
    if (c.farTo) ink(c.farFrom, c.farTo);
    CMaskMap mask;
    mask.Allocate(static_cast<uint32_t>(kHeight), static_cast<uint32_t>(kWidth), TRUE);
    for (LONG x = c.erasedFrom; x <= c.erasedTo; ++x)
      for (LONG y = 0; y < kHeight; ++y) mask.SetAt(x, y, 1);
    InkWeights weights;
    weights.weight[1] = 441;
    AxisCalibration calibration;
    calibration.m_xLimitPixel = POINT{10, 0};
    std::vector<SubPixel> points;
    ASSERT_TRUE(TracePrecise(map, mask, weights, calibration, POINT{150, kRow}, points));
    double left = kWidth;
    for (const SubPixel& p : points) left = std::min(left, p.x);
    if (c.reaches)
      EXPECT_LE(left, c.reachedLeft);
    else
      EXPECT_GT(left, c.reachedLeft);
  }
}

}  // namespace
