#pragma once
// The Region of Interest: a rectangle of plot values that, while on, filters new points.
#include "platform/common/Win32Base.h"
#include "vellor/geometry/AxisCalibration.h"

class CRegionOfInterest {
 public:
  CRegionOfInterest();
  virtual ~CRegionOfInterest();

  // TRUE while the region is off; otherwise TRUE only inside the closed rectangle. NaN is outside.
  BOOL Contains(double x, double y) const;

  double m_maxX;
  double m_maxY;
  double m_minX;
  double m_minY;
  BOOL m_enabled;
};

// The region's corner pixels, (min, min), (max, min), (max, max), (min, max); FALSE when it is off.
BOOL GetRegionCorners(const CRegionOfInterest& roi, const AxisCalibration& calibration,
                      POINT corners[4]);
