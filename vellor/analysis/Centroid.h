#pragma once
// Moves a point to the centre of the ink around it.
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/MaskMap.h"

// Half the side of the square searched around the point, less its centre.
constexpr int kCentroidReach = 15;

// Counts the ink pixels in the 31 x 31 square centred on `point` (clipped to the picture) and
// moves the point by their mean offset, each coordinate truncated toward zero. Returns the
// count; the point stays where it is when it is 0 or when there is no colour map.
int32_t SnapToCentroid(const CColorMap* colorMap, const CMaskMap& mask, POINT& point);
// The same with the ink of one click's rule.
int32_t SnapToCentroid(const CColorMap* colorMap, const CMaskMap& mask, const InkTable& ink,
                       POINT& point);
