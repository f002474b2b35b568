/*
 * Checks the conversion between picture pixels and plot values in both directions, through
 * PixelToPlot and PlotToPixel. Calibrations come from an origin pixel and one limit pixel per
 * axis, and single tests pin the results for upright, logarithmic and degenerate axes. Two
 * parameterised suites then run shared checks over tables of calibrations: one for values far
 * outside the picture, one for round trips on rotated and skewed axes. Some tests change fields
 * after the calibration is built, which leaves the stored cosines and sines as they were.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "tests/host/geometry/CalibrationSamples.h"
#include "vellor/geometry/AxisCalibration.h"

namespace {

// Also the starting value of most outputs: NaN equals nothing, so an output that is never written
// fails its comparison.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

void ExpectPixel(POINT actual, int32_t x, int32_t y) {
  EXPECT_EQ(actual.x, x);
  EXPECT_EQ(actual.y, y);
}

TEST(AxisCalibration, StartsEmptyAndConvertsWithoutDividingByZero) {
  const AxisCalibration c;
  EXPECT_FALSE(c.m_logX);
  EXPECT_FALSE(c.m_logY);
  EXPECT_EQ(c.m_cosX, 0.0);
  EXPECT_EQ(c.m_sinY, 0.0);
  double x = kNaN;
  double y = kNaN;
  // With no directions set, any pixel must give the origin values, here 0, and any value must give
  // the origin pixel.
  c.PixelToPlot(5, 7, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  ExpectPixel(c.PlotToPixel(1.0, 2.0), 0, 0);
}

TEST(AxisCalibration, UprightAxesConvertExactly) {
  const AxisCalibration c = UprightCalibration();
  EXPECT_EQ(c.m_cosX, 1.0);
  EXPECT_EQ(c.m_sinX, 0.0);
  EXPECT_NEAR(c.m_cosY, 0.0, 1e-15);
  EXPECT_EQ(c.m_sinY, 1.0);

  double x = kNaN;
  double y = kNaN;
  // The axes span 200 pixels for 10 units of X and 5 of Y, from the origin pixel (100, 300). This
  // pixel is 100 right and 100 up, which gives 5 and 2.5; rows grow downwards while Y grows
  // upwards.
  c.PixelToPlot(200, 200, x, y);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 2.5);
  ExpectPixel(c.PlotToPixel(5.0, 2.5), 200, 200);

  // The Y axis's cosine is not quite 0, so points on the X axis get a Y of about 1e-16.
  const struct {
    int32_t px, py;
    double x, y;
  } references[] = {{100, 300, 0.0, 0.0}, {300, 300, 10.0, 0.0}, {100, 100, 0.0, 5.0}};
  for (const auto& k : references) {
    SCOPED_TRACE(testing::Message() << "pixel " << k.px << "," << k.py);
    c.PixelToPlot(k.px, k.py, x, y);
    EXPECT_EQ(x, k.x);
    EXPECT_NEAR(y, k.y, 1e-15);
    ExpectPixel(c.PlotToPixel(k.x, k.y), k.px, k.py);
  }
}

TEST(AxisCalibration, LogarithmicAxisMapsTheMiddleToTheGeometricMean) {
  const AxisCalibration c = UprightCalibration(TRUE, 1.0, 100.0);
  double x = kNaN;
  double y = kNaN;
  // Column 200 is halfway between the limits at 100 and 300, and the geometric mean of 1 and 100
  // is 10.
  c.PixelToPlot(200, 300, x, y);
  EXPECT_EQ(x, 10.0);
  EXPECT_NEAR(y, 0.0, 1e-15);
  ExpectPixel(c.PlotToPixel(10.0, 0.0), 200, 300);
  // Each decade takes 100 pixels, so 1000 lies one decade past the limit, at column 400.
  ExpectPixel(c.PlotToPixel(1000.0, 0.0), 400, 300);
}

TEST(AxisCalibration, PixelOffsetsAreCutTowardZero) {
  const AxisCalibration c = UprightCalibration();
  // Offsets of 2.2 and 4.4 pixels each way: +0.5 then cut toward zero, not floor or round.
  ExpectPixel(c.PlotToPixel(-0.11, 0.0), 99, 300);
  // The Y offset is -0.11 * 40 = -4.4; adding 0.5 gives -3.9, cut to -3, so row 303. Rounding or
  // floor would give 304.
  ExpectPixel(c.PlotToPixel(0.0, -0.11), 100, 303);
  ExpectPixel(c.PlotToPixel(0.11, 0.11), 102, 296);
}

TEST(AxisCalibration, LimitPixelOnTheOriginIsMovedThreePixels) {
  // A limit equal to the origin would give an axis without direction. The X limit is moved 3
  // columns right and the Y limit 3 rows down.
  AxisCalibration c = MakeCalibration({40, 50}, {40, 50}, {40, 50}, 0.0, 0.0, 1.0, 1.0);
  ExpectPixel(c.m_xLimitPixel, 43, 50);
  ExpectPixel(c.m_yLimitPixel, 40, 53);
  EXPECT_EQ(c.m_cosX, 1.0);
  EXPECT_EQ(c.m_sinX, 0.0);
  EXPECT_NEAR(c.m_cosY, 0.0, 1e-15);
  EXPECT_EQ(c.m_sinY, -1.0);  // the Y axis now points down the picture
  double x = kNaN;
  double y = kNaN;
  // Three pixels now stand for one unit of Y, so 6 rows below the origin is 2.
  c.PixelToPlot(40, 56, x, y);
  EXPECT_EQ(y, 2.0);

  // Sharing one coordinate with the origin is not enough to be moved.
  c = MakeCalibration({40, 50}, {40, 80}, {90, 50}, 0.0, 0.0, 1.0, 1.0);
  ExpectPixel(c.m_xLimitPixel, 40, 80);
  ExpectPixel(c.m_yLimitPixel, 90, 50);
  // The X axis runs straight down and the Y axis to the right, so the axes have swapped roles and
  // each must follow its own limit pixel.
  EXPECT_EQ(c.m_sinX, -1.0);
  EXPECT_EQ(c.m_cosY, 1.0);
}

TEST(AxisCalibration, DirectionsFollowThePictureWithYUp) {
  // X limit 300 right of and 400 below the origin.
  const AxisCalibration c =
      MakeCalibration({150, 100}, {450, 500}, {230, 40}, 2.0, -3.0, 17.0, 8.5);
  EXPECT_NEAR(c.m_cosX, 0.6, 1e-15);
  EXPECT_NEAR(c.m_sinX, -0.8, 1e-15);
  // The Y limit is 80 right of and 60 above the origin, 100 pixels away.
  EXPECT_NEAR(c.m_cosY, 0.8, 1e-15);
  EXPECT_NEAR(c.m_sinY, 0.6, 1e-15);
}

TEST(AxisCalibration, AxisWithoutLengthStaysAtTheOriginValue) {
  // Directions never computed for these pixels.
  AxisCalibration c;
  // Assigning the fields directly leaves the cosines and sines at 0, so both axes have no length
  // along their directions.
  c.m_originPixel = {100, 300};
  c.m_xLimitPixel = {300, 300};
  c.m_yLimitPixel = {100, 100};
  c.m_originX = 0.5;
  c.m_originY = -2.0;
  c.m_xLimitValue = 10.0;
  c.m_yLimitValue = 5.0;
  double x = kNaN;
  double y = kNaN;
  c.PixelToPlot(250, 120, x, y);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(y, -2.0);

  c.m_logX = TRUE;
  c.m_originX = 20.0;
  c.PixelToPlot(250, 120, x, y);
  // The origin value passes through a logarithm and back, so the last bits may differ.
  EXPECT_DOUBLE_EQ(x, 20.0);

  // Directions gone stale: the X limit moved straight above the origin afterwards.
  c = UprightCalibration();
  c.m_xLimitPixel = {100, 50};
  // The stored X direction still points right, and the moved limit has no extent along it, so X
  // stays at the origin value. Y is unaffected: 180 of 200 pixels up gives 0.9 * 5 = 4.5.
  c.PixelToPlot(250, 120, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 4.5);
}

TEST(AxisCalibration, LogAxisWithoutPositiveReferenceGivesNaN) {
  // Neither 0 nor -1 has a finite logarithm to start the axis from. X becomes NaN, while Y must
  // still come out normally.
  for (const double originX : {0.0, -1.0}) {
    SCOPED_TRACE(originX);
    const AxisCalibration c = UprightCalibration(TRUE, originX, 100.0);
    double x = 0.0;
    double y = kNaN;
    c.PixelToPlot(200, 200, x, y);
    EXPECT_TRUE(std::isnan(x));
    EXPECT_EQ(y, 2.5);
  }
}

TEST(AxisCalibration, PixelsAtTheEndsOfTheRangeWrapInsteadOfOverflowing) {
  // A session file may hold any pixels; the sanitizers watch the 32-bit sums and differences.
  const int32_t hi = std::numeric_limits<int32_t>::max();
  const int32_t lo = std::numeric_limits<int32_t>::min();
  // In wrapping 32-bit arithmetic lo - hi is 1 and hi - lo is -1, so the axes stay usable. The Y
  // limit equals the origin and is moved 3 rows down, which is still in range.
  const AxisCalibration c = MakeCalibration({hi, lo}, {lo, hi}, {hi, lo}, 1.0, 2.0, 3.0, 4.0);
  ExpectPixel(c.m_yLimitPixel, hi, lo + 3);
  double x = kNaN;
  double y = kNaN;
  c.PixelToPlot(lo, hi, x, y);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_TRUE(std::isfinite(y));
  ExpectPixel(c.PlotToPixel(1.0, 2.0), hi, lo);
  // Both offsets are clamped; the column passes the top of the range and comes round.
  ExpectPixel(c.PlotToPixel(1e300, 1e300), lo + kMaxPixelOffset - 1, lo + kMaxPixelOffset);
}

// Test names from the cases' descriptions.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  // Test names may hold only letters, digits and underscores, so every other character becomes an
  // underscore. Descriptions within a suite must still differ after that, because names have to be
  // unique.
  std::string name;
  for (const char* p = info.param.what; *p; ++p) {
    // The cast matters because isalnum is undefined for negative char values.
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

// One value pair and the pixel it must land on; the description also becomes the test name.
struct FarPixelCase {
  const char* what;
  AxisCalibration calibration;
  double x, y;
  int32_t px, py;
};

// GoogleTest finds this by argument type and prints the description; without it a failure would
// dump the bytes of the struct. It must stay in the same namespace as the struct.
void PrintTo(const FarPixelCase& k, std::ostream* out) { *out << k.what; }

class FarPixel : public testing::TestWithParam<FarPixelCase> {};

TEST_P(FarPixel, IsClampedAndNeverFails) {
  const FarPixelCase& k = GetParam();
  ExpectPixel(k.calibration.PlotToPixel(k.x, k.y), k.px, k.py);
}

AxisCalibration WithXLimitValue(double value) {
  AxisCalibration c = UprightCalibration();
  // Changed after the calibration is built, so the directions stay valid. A value of 0 equals the
  // origin value and leaves the axis without a range.
  c.m_xLimitValue = value;
  return c;
}

AxisCalibration WithYLimitValue(double value) {
  AxisCalibration c = UprightCalibration();
  c.m_yLimitValue = value;
  return c;
}

// Largest distance from the origin pixel that a conversion may return in each direction. For
// example, X = 1e300 ends at column 100 + kFar, and Y = -1e300 at row 300 + kFar, as rows grow
// downwards. NaN is treated like a value far below the range on both axes.
const int32_t kFar = kMaxPixelOffset;

// The upright Y axis has a cosine of about 6e-17, so an infinite X also pushes Y to its limit.
INSTANTIATE_TEST_SUITE_P(
    AxisCalibration, FarPixel,
    testing::Values(
        FarPixelCase{"no X range", WithXLimitValue(0.0), 3.0, 2.5, 100 + kFar, 300},
        // 2^-12 units over the guard's 1e-6 instead of a zero determinant: 244140.625 pixels.
        FarPixelCase{"no X range inside the limit", WithXLimitValue(0.0), 1.0 / 4096, 0.0,
                     100 + 244141, 300},
        FarPixelCase{"no Y range", WithYLimitValue(0.0), 5.0, 2.5, 100, 300 - kFar},
        FarPixelCase{"parallel axes",
                     MakeCalibration({100, 300}, {300, 300}, {400, 300}, 0.0, 0.0, 10.0, 5.0), 5.0,
                     2.5, 100, 300 - kFar},
        FarPixelCase{"huge values", UprightCalibration(), 1e300, -1e300, 100 + kFar, 300 + kFar},
        FarPixelCase{"just inside the limit", UprightCalibration(), kFar / 20.0 - 0.1, 0.0,
                     100 + kFar - 2, 300},
        FarPixelCase{"minus infinity", UprightCalibration(), -kInf, 0.0, 100 - kFar, 300 - kFar},
        FarPixelCase{"not a number", UprightCalibration(), kNaN, 0.0, 100 - kFar, 300 + kFar},
        FarPixelCase{"log of zero", UprightCalibration(TRUE, 1.0, 100.0), 0.0, 0.0, 100 - kFar,
                     300 - kFar},
        FarPixelCase{"log of a negative value", UprightCalibration(TRUE, 1.0, 100.0), -5.0, 0.0,
                     100 - kFar, 300 + kFar},
        FarPixelCase{"log axis with zero reference", UprightCalibration(TRUE, 0.0, 100.0), 5.0, 2.5,
                     100 - kFar, 300 + kFar}),
    CaseName<FarPixelCase>);

struct SkewedCase {
  const char* what;
  AxisCalibration calibration;
  bool exact;  // linear axes with binary-exact values give the reference values to the last bit
};

void PrintTo(const SkewedCase& k, std::ostream* out) { *out << k.what; }

class SkewedAxes : public testing::TestWithParam<SkewedCase> {};

TEST_P(SkewedAxes, ReferencePixelsGiveTheirValues) {
  const AxisCalibration& c = GetParam().calibration;
  double x = kNaN;
  double y = kNaN;
  c.PixelToPlot(c.m_originPixel.x, c.m_originPixel.y, x, y);
  EXPECT_DOUBLE_EQ(x, c.m_originX);
  EXPECT_DOUBLE_EQ(y, c.m_originY);
  // At each limit pixel only that axis's own value is compared; the other output is just a place
  // to write to.
  double limitX = kNaN;
  c.PixelToPlot(c.m_xLimitPixel.x, c.m_xLimitPixel.y, limitX, y);
  double limitY = kNaN;
  c.PixelToPlot(c.m_yLimitPixel.x, c.m_yLimitPixel.y, x, limitY);
  // Logarithmic axes go through a logarithm and a power, so they are allowed the few units in the
  // last place that EXPECT_DOUBLE_EQ accepts.
  if (GetParam().exact) {
    EXPECT_EQ(limitX, c.m_xLimitValue);
    EXPECT_EQ(limitY, c.m_yLimitValue);
  } else {
    EXPECT_DOUBLE_EQ(limitX, c.m_xLimitValue);
    EXPECT_DOUBLE_EQ(limitY, c.m_yLimitValue);
  }
}

TEST_P(SkewedAxes, PixelsComeBackWithinOnePixel) {
  const AxisCalibration& c = GetParam().calibration;
  const int32_t ox = c.m_originPixel.x;
  const int32_t oy = c.m_originPixel.y;
  // The grid reaches past the origin to the left and below, so offsets of both signs are covered
  // on both axes.
  for (int32_t py = oy - 450; py <= oy + 60; py += 17) {
    for (int32_t px = ox - 70; px <= ox + 600; px += 23) {
      double x = kNaN;
      double y = kNaN;
      c.PixelToPlot(px, py, x, y);
      const POINT back = c.PlotToPixel(x, y);
      // Exact, except that cutting toward zero moves pixels left of or below the origin
      // one pixel toward it.
      EXPECT_EQ(back.x, px < ox ? px + 1 : px) << "pixel " << px << "," << py;
      // Nine rows below the origin the upward offset is -9; adding 0.5 and cutting gives -8, one
      // row higher than the start.
      EXPECT_EQ(back.y, py > oy ? py - 1 : py) << "pixel " << px << "," << py;
    }
  }
}

// The rotated axes are perpendicular, since 0.6 * 0.8 - 0.8 * 0.6 = 0. The other two pairs are
// not, so a conversion that treated the axes as independent would fail there.
INSTANTIATE_TEST_SUITE_P(
    AxisCalibration, SkewedAxes,
    testing::Values(
        SkewedCase{"rotated",
                   MakeCalibration({150, 100}, {450, 500}, {230, 40}, 2.0, -3.0, 17.0, 8.5), true},
        SkewedCase{"skewed",
                   MakeCalibration({80, 400}, {520, 310}, {130, 30}, 0.5, 100.0, 12.25, 900.0),
                   true},
        SkewedCase{"skewed logarithmic",
                   MakeCalibration({60, 420}, {610, 440}, {20, 25}, 1.0, 0.01, 1000.0, 100.0, TRUE,
                                   TRUE),
                   false}),
    CaseName<SkewedCase>);

}  // namespace
