/*
 * Converts between picture pixels and plot values. Pixel to plot projects the offset from the
 * origin onto each axis; plot to pixel solves the two projections together, so the axes may be
 * tilted and need not be perpendicular. Both use the directions stored by ComputeAxisDirections,
 * which must run again whenever a reference pixel changes. Offsets point right and up, so vertical
 * differences are origin minus pixel, and log axes are linear in log10.
 */
#include "vellor/geometry/AxisCalibration.h"

#include <cmath>

namespace {

// Pixels come from session files too, so 32-bit sums and differences wrap as the machine's
// registers do instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
  // Unsigned arithmetic wraps by definition: 2147483647 plus 3 gives -2147483646.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Subtracts in 32 bits and widens afterwards, so the result is a finite whole number for any two
// pixels.
double PixelDifference(LONG a, LONG b) {
  return static_cast<double>(WrapSub(static_cast<int32_t>(a), static_cast<int32_t>(b)));
}

// Converting a non-finite or huge double to an integer is undefined, so the offset is bounded
// first; NaN fails both comparisons and takes the lower bound.
int32_t RoundedOffset(double offset) {
  const double limit = static_cast<double>(kMaxPixelOffset);
  if (!(offset >= -limit)) {
    return -kMaxPixelOffset;
  }
  if (offset > limit) {
    return kMaxPixelOffset;
  }
  return static_cast<int32_t>(std::trunc(offset));
}

}  // namespace

// With all directions 0 both axis lengths come out as 0, so until the directions are computed each
// pixel maps to the origin values.
AxisCalibration::AxisCalibration()
    : m_originPixel{0, 0},
      m_xLimitPixel{0, 0},
      m_yLimitPixel{0, 0},
      m_logX(FALSE),
      m_logY(FALSE),
      m_originX(0.0),
      m_originY(0.0),
      m_xLimitValue(0.0),
      m_yLimitValue(0.0),
      m_cosX(0.0),
      m_sinX(0.0),
      m_cosY(0.0),
      m_sinY(0.0) {}

// May change the limit pixels: one lying on the origin has no direction, and atan2(0, 0) would
// point both axes to the right. With the origin at (100, 400), an X limit at (500, 400) gives
// angle 0 and a Y limit at (100, 100) gives 90 degrees.
void AxisCalibration::ComputeAxisDirections() {
  const POINT& o = m_originPixel;
  if (m_xLimitPixel.x == o.x && m_xLimitPixel.y == o.y) {
    m_xLimitPixel.x = WrapAdd(static_cast<int32_t>(o.x), 3);
  }
  const double thetaX =
      std::atan2(PixelDifference(o.y, m_xLimitPixel.y), PixelDifference(m_xLimitPixel.x, o.x));
  m_cosX = std::cos(thetaX);
  m_sinX = std::sin(thetaX);

  if (m_yLimitPixel.x == o.x && m_yLimitPixel.y == o.y) {
    m_yLimitPixel.y = WrapAdd(static_cast<int32_t>(o.y), 3);
  }
  const double thetaY =
      std::atan2(PixelDifference(o.y, m_yLimitPixel.y), PixelDifference(m_yLimitPixel.x, o.x));
  m_cosY = std::cos(thetaY);
  m_sinY = std::sin(thetaY);
}

void AxisCalibration::PixelToPlot(int32_t px, int32_t py, double& x, double& y) const {
  OffsetToPlot(PixelDifference(px, m_originPixel.x), PixelDifference(m_originPixel.y, py), x, y);
}

void AxisCalibration::SubPixelToPlot(double px, double py, double& x, double& y) const {
  OffsetToPlot(px - static_cast<double>(m_originPixel.x), static_cast<double>(m_originPixel.y) - py,
               x, y);
}

// The share of the axis length covered by the projected offset is applied to the value range. With
// dx 200 on a level X axis 400 pixels long, the share is 0.5: a linear axis from 0 to 10 gives 5,
// a log axis from 1 to 100 gives 10.
void AxisCalibration::OffsetToPlot(double dx, double dy, double& x, double& y) const {
  const POINT& o = m_originPixel;

  double a0 = m_originX;
  double a1 = m_xLimitValue;
  if (m_logX) {
    a0 = std::log10(a0);
    a1 = std::log10(a1);
  }
  const double lx = PixelDifference(o.y, m_xLimitPixel.y) * m_sinX +
                    PixelDifference(m_xLimitPixel.x, o.x) * m_cosX;
  // Directions that were never computed for these pixels give no length: stay at the origin.
  x = lx == 0.0 ? a0 : a0 + ((dx * m_cosX + dy * m_sinX) / lx) * (a1 - a0);
  if (m_logX) {
    x = std::pow(10.0, x);
  }

  double b0 = m_originY;
  double b1 = m_yLimitValue;
  if (m_logY) {
    b0 = std::log10(b0);
    b1 = std::log10(b1);
  }
  const double ly = PixelDifference(o.y, m_yLimitPixel.y) * m_sinY +
                    PixelDifference(m_yLimitPixel.x, o.x) * m_cosY;
  y = ly == 0.0 ? b0 : b0 + ((dy * m_sinY + dx * m_cosY) / ly) * (b1 - b0);
  if (m_logY) {
    y = std::pow(10.0, y);
  }
}

POINT AxisCalibration::PlotToPixel(double x, double y) const {
  double right = 0;
  double up = 0;
  PlotToOffset(x, y, right, up);
  const POINT& o = m_originPixel;
  POINT result;
  // Truncation after adding 0.5 takes an offset of 2.7 to 3 and one of -2.7 to -2.
  result.x = WrapAdd(static_cast<int32_t>(o.x), RoundedOffset(right + 0.5));
  result.y = WrapSub(static_cast<int32_t>(o.y), RoundedOffset(up + 0.5));
  return result;
}

// px and py are written even when the result is FALSE, so test it before using them.
BOOL AxisCalibration::PlotToSubPixel(double x, double y, double& px, double& py) const {
  double right = 0;
  double up = 0;
  PlotToOffset(x, y, right, up);
  px = static_cast<double>(m_originPixel.x) + right;
  py = static_cast<double>(m_originPixel.y) - up;
  return std::isfinite(px) && std::isfinite(py);
}

// Solves the two projection equations by Cramer's rule, multiplied through by both value ranges so
// that neither is divided by on its own. For perpendicular axes of 400 pixels over 0 to 10 and 300
// pixels over 0 to 1, the point (5, 0.5) has e = 10, gx = 2000 and gy = 1500: 200 right and 150
// up.
void AxisCalibration::PlotToOffset(double x, double y, double& right, double& up) const {
  const POINT& o = m_originPixel;
  const double a1 = PixelDifference(m_xLimitPixel.x, o.x);
  const double a2 = PixelDifference(o.y, m_xLimitPixel.y);
  const double b1 = PixelDifference(m_yLimitPixel.x, o.x);
  const double b2 = PixelDifference(o.y, m_yLimitPixel.y);

  double rX;
  double dA;
  if (m_logX) {
    rX = std::log10(x) - std::log10(m_originX);
    dA = std::log10(m_xLimitValue) - std::log10(m_originX);
  } else {
    rX = x - m_originX;
    dA = m_xLimitValue - m_originX;
  }
  double rY;
  double dB;
  if (m_logY) {
    rY = std::log10(y) - std::log10(m_originY);
    dB = std::log10(m_yLimitValue) - std::log10(m_originY);
  } else {
    rY = y - m_originY;
    dB = m_yLimitValue - m_originY;
  }

  const double lx = a2 * m_sinX + a1 * m_cosX;
  const double ly = b2 * m_sinY + b1 * m_cosY;
  // Parallel axes or an axis without a value range leave no determinant; this keeps the
  // division finite and sends the pixel far outside.
  double e = (m_sinY * m_cosX - m_cosY * m_sinX) * dB * dA;
  if (e == 0.0) {
    e = 0.000001;
  }
  const double gx = lx * dB * rX * m_sinY - dA * rY * m_sinX * ly;
  const double gy = ly * dA * rY * m_cosX - lx * dB * rX * m_cosY;
  right = gx / e;
  up = gy / e;
}
