#pragma once
// Erase Grid Lines: finds the frame, the axes, the solid, dashed and dotted grid lines and the
// tick marks of a plot, along the picture's rows and columns and along the calibrated axes,
// without taking curves, markers or text, and leaving a line's pixels where a curve crosses it.
#include <vector>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/GridLineRules.h"
#include "vellor/analysis/MaskMap.h"

// A direction in the picture (x right, y down) to search besides the rows and columns, such
// as a calibrated axis. Directions within 0.25 degree of a row or column add nothing.
struct LineDirection {
  double dx = 1;
  double dy = 0;
};

// The slopes the search scans the plane's rows along: 0 and each direction near them, as
// dy / dx (or dx / dy for the transposed plane of the columns).
std::vector<double> GridLineSlopes(const std::vector<LineDirection>& directions, bool columns);

// The ink pixels (colour index not the background, not erased) of the lines found, row by
// row from the top. The search needs up to five bits per pixel besides the map (on a plot it
// touches little more than one of them); when they are not to be had (beyond the map's own size
// limit, or memory runs out) it finds nothing and sets *outOfMemory. With the map's colour table
// (`colorCount` entries), the line's own colour across its width tells its pixels from a
// curve's where the two meet.
std::vector<POINT> FindGridLines(const CColorMap& map, const CMaskMap& mask,
                                 const std::vector<LineDirection>& directions,
                                 BOOL* outOfMemory = nullptr,
                                 const GridLineRules& rules = GridLineRules(),
                                 const RGBQUAD* colors = nullptr, int colorCount = 0);
