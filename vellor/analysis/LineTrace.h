#pragma once
// Auto Line: follows a curve from a click in steps of 15 pixels, re-centring every step on the
// ink, first forwards and then backwards from the click.
#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/MaskMap.h"
#include "vellor/analysis/TracedList.h"
#include "vellor/geometry/AxisCalibration.h"

constexpr int kTraceStep = 15;

// The calibrated X axis's direction in the picture, in radians with the y axis pointing up:
// from the origin pixel towards the X-axis limit pixel.
double XAxisAngle(const AxisCalibration& calibration);

// The direction in which the list grows at one end: for end > 0 (forward) from the point
// before the last to the last, for end <= 0 (backward) from the first point to the second;
// the X axis's direction while the list holds fewer than two points.
double TraceDirection(const CTracedList& traced, int end, const AxisCalibration& calibration);

// TRUE when some point of the list has exactly these coordinates.
BOOL IsTracedPoint(const CTracedList& traced, LONG x, LONG y);

// Traces the curve near (x0, y0) into `traced` (emptied first), ordered from the far end of
// the backward pass through the click to the far end of the forward pass. FALSE, with the list
// empty, when there is no ink near the click or no colour map. Shows the wait cursor meanwhile.
BOOL TraceLine(const CColorMap* colorMap, const CMaskMap& mask, const AxisCalibration& calibration,
               LONG x0, LONG y0, CTracedList& traced);
// The same with the ink of the click's rule for every step.
BOOL TraceLine(const CColorMap* colorMap, const CMaskMap& mask, const InkTable& ink,
               const AxisCalibration& calibration, LONG x0, LONG y0, CTracedList& traced);
