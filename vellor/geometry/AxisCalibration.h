#pragma once
// The axis calibration: three reference pixels, their plot values and the two axis directions,
// with the transforms between picture pixels and plot coordinates.
#include <cstdint>

#include "platform/common/Win32Base.h"

// Furthest PlotToPixel places a pixel from the origin, in either direction. Far outside any
// picture, yet small enough that sums of two such pixels and GDI coordinates cannot overflow.
// Values that have no pixel at all (no logarithm, 0 times infinity) land at minus this limit.
constexpr int32_t kMaxPixelOffset = 1 << 20;

struct AxisCalibration {
  POINT m_originPixel;
  POINT m_xLimitPixel;
  POINT m_yLimitPixel;
  BOOL m_logX;
  BOOL m_logY;
  double m_originX;
  double m_originY;
  double m_xLimitValue;
  double m_yLimitValue;
  double m_cosX;
  double m_sinX;
  double m_cosY;
  double m_sinY;

  AxisCalibration();

  // Takes both directions from the reference pixels, with the picture's Y axis pointing up.
  // A limit pixel on the origin is first moved 3 pixels away (right for X, down for Y).
  void ComputeAxisDirections();

  // Projects the pixel's offset from the origin onto each axis. An axis of length 0 along its
  // stored direction gives that axis's origin value.
  void PixelToPlot(int32_t px, int32_t py, double& x, double& y) const;
  // The same for a point between pixel centres (pixel (0, 0) has its centre at 0.0, 0.0).
  void SubPixelToPlot(double px, double py, double& x, double& y) const;

  // The inverse of PixelToPlot, to whole pixels (offsets cut toward zero after adding 0.5).
  POINT PlotToPixel(double x, double y) const;
  // The same between pixel centres, not rounded: FALSE when the values have no finite pixel.
  BOOL PlotToSubPixel(double x, double y, double& px, double& py) const;

 private:
  // The offsets of the values' pixel right of and above the origin pixel.
  void PlotToOffset(double x, double y, double& right, double& up) const;
  // From the offset of a pixel right of and above the origin pixel.
  void OffsetToPlot(double dx, double dy, double& x, double& y) const;
};
