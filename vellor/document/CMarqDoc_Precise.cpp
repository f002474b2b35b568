// Precise tracing: the document's side of the option.
#include <vector>

#include "vellor/analysis/LineCrossing.h"
#include "vellor/analysis/PreciseCentroid.h"
#include "vellor/analysis/PreciseTrace.h"
#include "vellor/document/CMarqDoc.h"

BOOL CMarqDoc::TracePreciseLine(LONG x, LONG y) {
  const POINT click{x, y};
  std::vector<SubPixel> centres;
  // The ink weights come from the clicked pixel, and m_colorMap is dereferenced untested, so the
  // map must exist before this call. A failed trace returns before AddDataPoints and adds no
  // points.
  if (!TracePrecise(*m_colorMap, m_mask, InkWeightsForClick(click), m_calibration, click, centres))
    return FALSE;
  std::vector<DataPoint> points;
  points.reserve(centres.size());
  for (const SubPixel& at : centres) points.push_back(PointAt(at));
  AddDataPoints(points);
  return TRUE;
}

BOOL CMarqDoc::FindPreciseCentre(POINT p, SubPixel& centre) const {
  // Tested first because InkWeightsForClick dereferences m_colorMap.
  if (!m_colorMap) return FALSE;
  const std::vector<RGBQUAD> colours = MapColours();
  return ::FindPreciseCentre(*m_colorMap, m_mask, InkWeightsForClick(p), p, centre,
                             colours.empty() ? nullptr : colours.data(),
                             static_cast<int>(colours.size()));
}

BOOL CMarqDoc::SnapCalibrationClick(POINT& p) {
  if (!m_preciseTracing || !m_dib) return FALSE;
  if (!HasColorMap() && !EnsureAnalysisMaps()) return FALSE;
  // The clicked point is both input and result: InkWeightsForClick takes its own copy before the
  // search starts, so the weights belong to the pixel the user clicked.
  return FindLineCrossing(*m_colorMap, m_mask, InkWeightsForClick(p), p, p);
}
