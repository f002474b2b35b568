/*
 * Tests plot values against the region and finds its corner pixels. The limits are used as stored,
 * so with a minimum above its maximum an enabled region contains nothing.
 */
#include "vellor/geometry/RegionOfInterest.h"

CRegionOfInterest::CRegionOfInterest()
    : m_maxX(0.0), m_maxY(0.0), m_minX(0.0), m_minY(0.0), m_enabled(FALSE) {}

CRegionOfInterest::~CRegionOfInterest() = default;

BOOL CRegionOfInterest::Contains(double x, double y) const {
  if (!m_enabled) {
    return TRUE;
  }
  // Every comparison with NaN is false, so NaN never gets in.
  return (x >= m_minX && x <= m_maxX && y >= m_minY && y <= m_maxY) ? TRUE : FALSE;
}

BOOL GetRegionCorners(const CRegionOfInterest& roi, const AxisCalibration& calibration,
                      POINT corners[4]) {
  if (!roi.m_enabled) {
    return FALSE;
  }
  // Each corner is converted separately, since tilted axes turn the rectangle into a
  // parallelogram.
  corners[0] = calibration.PlotToPixel(roi.m_minX, roi.m_minY);
  corners[1] = calibration.PlotToPixel(roi.m_maxX, roi.m_minY);
  corners[2] = calibration.PlotToPixel(roi.m_maxX, roi.m_maxY);
  corners[3] = calibration.PlotToPixel(roi.m_minX, roi.m_maxY);
  return TRUE;
}
