#pragma once
// Calibrations shared by the document tests.
#include "vellor/geometry/AxisCalibration.h"

inline AxisCalibration MakeCalibration(POINT origin, POINT xLimit, POINT yLimit, double originX,
                                       double originY, double xLimitValue, double yLimitValue,
                                       BOOL logX = FALSE, BOOL logY = FALSE) {
  AxisCalibration c;
  c.m_originPixel = origin;
  c.m_xLimitPixel = xLimit;
  c.m_yLimitPixel = yLimit;
  c.m_originX = originX;
  c.m_originY = originY;
  c.m_xLimitValue = xLimitValue;
  c.m_yLimitValue = yLimitValue;
  c.m_logX = logX;
  c.m_logY = logY;
  c.ComputeAxisDirections();
  return c;
}

// Axes along the picture's edges: 20 pixels per X unit, 40 per Y unit.
inline AxisCalibration UprightCalibration(BOOL logX = FALSE, double originX = 0.0,
                                          double xLimitValue = 10.0) {
  return MakeCalibration({100, 300}, {300, 300}, {100, 100}, originX, 0.0, xLimitValue, 5.0, logX);
}
