#pragma once
// Which colour indices count as ink for one click. The plain rule takes every index but the
// background; the curve-colour rule only the colours of the curve under the click, so that a
// trace or a centroid is not drawn onto grid lines, the frame or curves of other colours.
// Either way the test of a pixel stays one table look-up.
#include <array>
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/MaskMap.h"

enum class InkRule {
  kAnyColour,    // every colour but the background
  kCurveColour,  // the colour under the click and the fringes it makes on the paper
};

struct InkTable {
  std::array<bool, 256> ink{};
  bool operator[](BYTE index) const { return ink[index]; }
};

// Every index but the map's background.
InkTable AnyColourInk(const CColorMap& map);

// The colours of the curve near `click`: the ink pixel nearest to the click (within the
// centroid's reach), and of the ink within 2 pixels of it the colour farthest from the paper,
// is the curve's colour C. An index is ink when its colour lies within kCurveColourReach of C,
// or on the way from C to the paper (an anti-aliased fringe: at least kCurveFringeShare of C,
// at most kCurveFringeOffset off that way). When C has a hue (kCurveMinimumHue or more beside
// the paper's), an ink colour must also show at least half the hue its share of C would give,
// so that grey grid lines and black text are left out. With no ink near the click,
// AnyColourInk.
// `colors` is the picture's colour table (blue, green, red, reserved), `colorCount` entries.
InkTable CurveColourInk(const CColorMap& map, const CMaskMap& mask, const RGBQUAD* colors,
                        int colorCount, POINT click);

// The curve-colour rule of precise tracing: the curve is the nearest ink within
// kContinuedReach pixels of the click whose own colours run on kContinuedLength pixels or more
// from it, so that a click into a dash gap beside a speck of a dotted grid line takes the
// dash's colours; its colours as CurveColourInk finds them at that pixel. With no such ink,
// CurveColourInk at the click.
InkTable ContinuedCurveColourInk(const CColorMap& map, const CMaskMap& mask, const RGBQUAD* colors,
                                 int colorCount, POINT click);

constexpr int kContinuedReach = 5;
constexpr int kContinuedLength = 4;

constexpr int kCurveColourReach = 64;
constexpr double kCurveFringeShare = 0.5;
constexpr int kCurveFringeOffset = 36;
constexpr double kCurveMinimumHue = 24;

// A pixel outside the map is never ink; a pixel the mask does not cover is not erased.
inline bool IsInkBy(const InkTable& table, const CColorMap& map, const CMaskMap& mask, int64_t x,
                    int64_t y) {
  if (x < 0 || y < 0 || x >= map.Width() || y >= map.Height()) return false;
  const LONG column = static_cast<LONG>(x);
  const LONG row = static_cast<LONG>(y);
  return table[map.Cell(column, row)] && !mask.IsMasked(column, row);
}
