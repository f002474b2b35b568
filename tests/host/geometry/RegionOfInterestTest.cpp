/*
 * Checks which points a region of interest lets through and where its corners land in the picture.
 * Region builds a rectangle in axis values and switches it on or off. Containment is tested on
 * those values alone, while the corner tests also need a calibration to turn values into pixels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/host/geometry/CalibrationSamples.h"
#include "vellor/geometry/RegionOfInterest.h"

namespace {

// Comparisons with NaN are false, so an enabled region must refuse it while a disabled one still
// accepts it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

CRegionOfInterest Region(double minX, double minY, double maxX, double maxY, BOOL enabled) {
  CRegionOfInterest roi;
  roi.m_minX = minX;
  roi.m_minY = minY;
  roi.m_maxX = maxX;
  roi.m_maxY = maxY;
  roi.m_enabled = enabled;
  return roi;
}

TEST(RegionOfInterest, StartsOffAndAcceptsEverything) {
  const CRegionOfInterest roi;
  EXPECT_FALSE(roi.m_enabled);
  EXPECT_TRUE(roi.Contains(1e300, -5.0));
  EXPECT_TRUE(roi.Contains(kNaN, kNaN));
}

TEST(RegionOfInterest, AcceptsTheClosedRectangleOnly) {
  const CRegionOfInterest on = Region(0.0, 0.0, 10.0, 5.0, TRUE);
  const CRegionOfInterest off = Region(0.0, 0.0, 10.0, 5.0, FALSE);
  // Each minimum lies above its maximum, so no point can meet both bounds.
  const CRegionOfInterest inverted = Region(10.0, 5.0, 0.0, 0.0, TRUE);
  const struct {
    double x, y;
    BOOL inside;
  } cases[] = {
      {10.0, 2.0, TRUE},     {10.0001, 2.0, FALSE}, {0.0, 0.0, TRUE},
      {-0.0001, 2.0, FALSE}, {5.0, 5.0, TRUE},      {5.0, 5.0001, FALSE},
      {5.0, -1.0, FALSE},    {kNaN, 2.0, FALSE},    {2.0, kNaN, FALSE},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
    EXPECT_EQ(on.Contains(k.x, k.y), k.inside);
    EXPECT_TRUE(off.Contains(k.x, k.y));
    EXPECT_FALSE(inverted.Contains(k.x, k.y));
  }
}

TEST(RegionOfInterest, CornersOfAnUprightCalibration) {
  const AxisCalibration calibration = UprightCalibration();
  POINT corners[4] = {};
  ASSERT_TRUE(GetRegionCorners(Region(0.0, 0.0, 10.0, 5.0, TRUE), calibration, corners));
  // Order is (min, min), (max, min), (max, max), (min, max). X 10 gives 100 + 10 * 20 = 300, and Y
  // 5 gives 300 - 5 * 40 = 100.
  const POINT expected[4] = {{100, 300}, {300, 300}, {300, 100}, {100, 100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(corners[i].x, expected[i].x) << "corner " << i;
    EXPECT_EQ(corners[i].y, expected[i].y) << "corner " << i;
  }
}

TEST(RegionOfInterest, OffGivesNoCorners) {
  POINT corners[4] = {};
  EXPECT_FALSE(GetRegionCorners(Region(0.0, 0.0, 10.0, 5.0, FALSE), UprightCalibration(), corners));
}

}  // namespace
