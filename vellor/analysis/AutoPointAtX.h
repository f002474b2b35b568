#pragma once
// The automatic point of Restrict X: where a curve crosses the picture line of one X value,
// found as the longest unbroken run of ink on that line.
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/MaskMap.h"
#include "vellor/geometry/AxisCalibration.h"

constexpr char kValueOutOfRangeText[] = "Value is out of range!";

enum class AutoPointResult {
  kNoColorMap,  // nothing to do
  kOutOfRange,  // the whole line lies beyond one side of the picture: show kValueOutOfRangeText
  kNoRun,       // no ink on the line
  kFound,       // `pixel` is the point to record
};

struct AutoPoint {
  AutoPointResult result = AutoPointResult::kNoColorMap;
  POINT from{0, 0};  // P0, the line's pixel at the origin's Y value
  POINT to{0, 0};    // P1, the line's pixel at the Y-axis limit's value
  POINT runFirst{0, 0};
  int64_t runLength = 0;
  POINT pixel{0, 0};  // the middle pixel of the run (the one nearer P0 of two middles)
};

// The longest run of ink on the segment from `from` to `to`: the end points themselves and
// pixels outside the picture are passed over; of equally long runs the first wins.
AutoPoint FindLongestInkRun(const CColorMap& map, const CMaskMap& mask, POINT from, POINT to);
AutoPoint FindLongestInkRun(const CColorMap& map, const CMaskMap& mask, const InkTable& ink,
                            POINT from, POINT to);

// The scan of AutoDigitizeAtX for plot value `x`: the line from PlotToPixel(x, origin Y value)
// to PlotToPixel(x, Y-axis limit value).
AutoPoint FindAutoPointAtX(const CColorMap* colorMap, const CMaskMap& mask,
                           const AxisCalibration& calibration, double x);
// The same with the ink of one rule; null `ink` is every colour but the background.
AutoPoint FindAutoPointAtX(const CColorMap* colorMap, const CMaskMap& mask, const InkTable* ink,
                           const AxisCalibration& calibration, double x);
