#pragma once
// The Centroid snap of precise tracing: the sub-pixel centre of the blob or line under a click.
#include "platform/common/Win32Base.h"
#include "vellor/analysis/AutoPointAtX.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/InkField.h"
#include "vellor/analysis/MaskMap.h"

// Ink around the nearest pixel that lies this much longer than wide is a line, not a blob.
constexpr double kLineElongation = 2.5;

// For a line, the centre of its cross-section through the ink pixel nearest the click; for a
// blob (a marker), the weighted centre of the connected core around that pixel within the
// centroid's square, with the fringe around it. FALSE when there is no ink near the click.
// With the map's colour table (blue, green, red, reserved; `colorCount` entries), a fringe
// pixel the weights leave out (the curve-colour rule passes over light fringes) still counts
// by how far its colour lies on the way from the paper to the core's colour.
BOOL FindPreciseCentre(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                       POINT click, SubPixel& centre, const RGBQUAD* colors = nullptr,
                       int colorCount = 0);

// Restrict X's Auto: the weighted centre of the run `found` (FindLongestInkRun's) on the exact
// line from `from` to `to` that its whole pixels approximate.
SubPixel CentreOfRun(const CColorMap& map, const CMaskMap& mask, const InkWeights& weights,
                     const AutoPoint& found, SubPixel from, SubPixel to);
