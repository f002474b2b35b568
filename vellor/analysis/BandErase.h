#pragma once
// Which pixels of a found line are erased: all its ink but where a curve, a marker or text
// touches it, and the tick marks standing on it.
#include "vellor/analysis/GridLineRules.h"
#include "vellor/analysis/LineBands.h"
#include "vellor/analysis/LinePlane.h"

// Adds the pixels to erase (plane coordinates; some may come twice) to `erased`. Needs
// kPlaneLine of every direction's lines, so that a line crossing this one is not taken for a
// curve.
void EraseLineBand(const LinePlane& plane, const ShearedRows& rows, const LineBand& band,
                   const GridLineRules& rules, PlanePixels& erased);
