#pragma once
// Precise tracing: follows one curve both ways from a click, in steps of two pixels (six where
// it runs straight and alone) across its ink, through crossings (the branch nearest straight
// on) and dash gaps, to the sub-pixel centre of the curve's cross-section, and never over a
// stretch twice.
#include <vector>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkField.h"
#include "vellor/analysis/MaskMap.h"
#include "vellor/geometry/AxisCalibration.h"

// Farthest apart two recorded points may lie where the ink goes on (as the classic trace's step).
constexpr double kPreciseSpacing = 15;
// Longest stretch without ink that a walk bridges: the gaps of dashed and dotted lines and a
// crossing the user erased.
constexpr double kPreciseGap = 20;
// Longest stretch where another line merges with the curve's own ink (a shallow crossing).
constexpr double kPreciseCrossing = 48;
// Points a recorded point may deviate from the chords between the kept points around it.
constexpr double kPreciseBend = 0.35;

// Traces the curve under `click` (its nearest ink within the centroid's reach) into `points`,
// ordered along the curve from the end on the origin's side of the X axis. FALSE, with
// `points` empty, when there is no ink near the click.
BOOL TracePrecise(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                  const AxisCalibration& calibration, POINT click, std::vector<SubPixel>& points);
