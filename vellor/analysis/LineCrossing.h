#pragma once
// Calibration clicks of precise tracing: where two straight lines cross near a click (an axis
// and a tick, an axis and the frame), so that a click a few pixels off moves onto the crossing.
#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkField.h"
#include "vellor/analysis/MaskMap.h"

// How far from the click a crossing may lie.
constexpr double kCrossingSnapReach = 5;

// The whole pixel nearest the crossing of the two strongest straight lines through the ink
// around `click` (at least 20 degrees apart, each at least 5 pixels of full ink long), when it
// lies within kCrossingSnapReach of the click; FALSE, with `crossing` unchanged, otherwise.
BOOL FindLineCrossing(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                      POINT click, POINT& crossing);
