#pragma once
// Which pixels of a found line are erased: all its ink but where a curve, a marker or text
// touches it, and the tick marks standing on it.
#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/GridLineRules.h"
#include "vellor/analysis/LineBands.h"
#include "vellor/analysis/LinePlane.h"

// The colours of the plane's pixels, from the colour map the plane was made of (its transpose
// for the plane of the columns). Without a colour table the one-bit plane decides alone.
struct PlaneColours {
  const CColorMap* map = nullptr;
  const RGBQUAD* colors = nullptr;
  int count = 0;
  bool transposed = false;
  bool Known() const { return map && colors && count > 0; }
  // False where the pixel's index has no colour in the table.
  bool At(int64_t u, int64_t y, RGBQUAD& colour) const;
};

// Adds the pixels to erase (plane coordinates; some may come twice) to `erased`. Needs
// kPlaneLine of every direction's lines, so that a line crossing this one is not taken for a
// curve.
void EraseLineBand(const LinePlane& plane, const ShearedRows& rows, const LineBand& band,
                   const GridLineRules& rules, PlanePixels& erased,
                   const PlaneColours& colours = PlaneColours());
