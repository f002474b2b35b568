/*
 * Finds the middle of the longest stretch of ink on the line that a given x value makes across the
 * picture. FindAutoPointAtX calibrates the two ends of that line, from the origin's y to the y
 * limit, and rejects it when both lie beyond the same side. FindLongestInkRun then walks the
 * pixels between them.
 */
#include "vellor/analysis/AutoPointAtX.h"

#include "vellor/analysis/ScanLine.h"

namespace {

bool SamePixel(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

bool BothBeyondOneSide(POINT a, POINT b, LONG width, LONG height) {
  return (a.x >= width && b.x >= width) || (a.y >= height && b.y >= height) ||
         (a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0);
}

}  // namespace

AutoPoint FindLongestInkRun(const CColorMap& map, const CMaskMap& mask, POINT from, POINT to) {
  return FindLongestInkRun(map, mask, AnyColourInk(map), from, to);
}

AutoPoint FindLongestInkRun(const CColorMap& map, const CMaskMap& mask, const InkTable& ink,
                            POINT from, POINT to) {
  AutoPoint found;
  found.from = from;
  found.to = to;
  found.result = AutoPointResult::kNoRun;
  const CScanLine line(from, to);
  // Pixels outside the picture only pass over, and they lie before and after the part inside.
  int64_t first = 0;
  // The range is half open: `last` is one past the final pixel inside.
  int64_t last = 0;
  line.ClipToPicture(map.Width(), map.Height(), first, last);

  int64_t bestStart = -1;
  int64_t bestLength = 0;
  int64_t runStart = -1;
  int64_t runLength = 0;
  auto endRun = [&] {
    // Strictly longer, so of two equal runs the one nearer `from` wins.
    if (runLength > bestLength) {
      bestStart = runStart;
      bestLength = runLength;
    }
    runStart = -1;
    runLength = 0;
  };
  for (int64_t i = first; i < last; ++i) {
    const POINT p = line.PixelAt(i);
    // The end pixels never count as ink.
    if (SamePixel(p, from) || SamePixel(p, to)) continue;
    if (IsInkBy(ink, map, mask, p.x, p.y)) {
      if (runLength == 0) runStart = i;
      ++runLength;
    } else {
      endRun();
    }
  }
  // Closes a run that reaches the end of the line.
  endRun();
  if (bestLength > 0) {
    found.result = AutoPointResult::kFound;
    found.runFirst = line.PixelAt(bestStart);
    found.runLength = bestLength;
    // An even run takes the nearer of its two middle pixels: start 10 and length 4 give 10 + 3 / 2
    // = 11, length 5 gives 12.
    found.pixel = line.PixelAt(bestStart + (bestLength - 1) / 2);
  }
  return found;
}

AutoPoint FindAutoPointAtX(const CColorMap* colorMap, const CMaskMap& mask,
                           const AxisCalibration& calibration, double x) {
  return FindAutoPointAtX(colorMap, mask, nullptr, calibration, x);
}

AutoPoint FindAutoPointAtX(const CColorMap* colorMap, const CMaskMap& mask, const InkTable* ink,
                           const AxisCalibration& calibration, double x) {
  AutoPoint found;
  if (!colorMap || !colorMap->IsAllocated()) return found;
  const POINT from = calibration.PlotToPixel(x, calibration.m_originY);
  const POINT to = calibration.PlotToPixel(x, calibration.m_yLimitValue);
  if (BothBeyondOneSide(from, to, colorMap->Width(), colorMap->Height())) {
    found.result = AutoPointResult::kOutOfRange;
    found.from = from;
    found.to = to;
    return found;
  }
  return ink ? FindLongestInkRun(*colorMap, mask, *ink, from, to)
             : FindLongestInkRun(*colorMap, mask, from, to);
}
