// The precise tracer and its snaps on pictures no plot looks like: random ink, ink to the
// picture's edges, tiny pictures and clicks far outside. Under the sanitizers, every call
// stays inside the maps and ends; what it returns keeps its promises.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/LineCrossing.h"
#include "vellor/analysis/PreciseCentroid.h"
#include "vellor/analysis/PreciseTrace.h"

namespace {

struct Picture {
  CColorMap map;
  CMaskMap mask;
  InkWeights weights;
};

// Fills the map, mask and weights from one shared generator, so an extra draw here changes every
// later picture and click.
void Fill(Picture& p, LONG width, LONG height, std::mt19937& random, int inkPercent) {
  ASSERT_TRUE(p.map.Allocate(width, height));
  p.map.m_background = 0;
  // Ink cells get 1 to 255 and never the background value 0. random() % 100 is at most 99, so an
  // inkPercent of 100 inks every cell.
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x)
      p.map.Row(y)[x] =
          static_cast<int>(random() % 100) < inkPercent ? static_cast<BYTE>(1 + random() % 255) : 0;
  p.mask.Allocate(static_cast<uint32_t>(height), static_cast<uint32_t>(width), TRUE);
  // Integer division leaves the 1x1 and 3x2 pictures with no mask marks; 40x30 gets 60 draws, some
  // of which may hit the same cell.
  for (int i = 0; i < width * height / 20; ++i)
    p.mask.SetAt(static_cast<LONG>(random() % width), static_cast<LONG>(random() % height), 1);
  for (int i = 1; i < 256; ++i) p.weights.weight[i] = static_cast<float>(random() % 442);
}

TEST(PreciseTraceRobustness, RandomPicturesAndFarClicksStayInsideAndKeepThePromises) {
  std::mt19937 random(18);
  AxisCalibration calibration;
  calibration.m_xLimitPixel = POINT{10, 0};
  const struct {
    LONG width, height;
    int ink;
  } sizes[] = {{1, 1, 100}, {3, 2, 50}, {40, 30, 10}, {40, 30, 50}, {64, 64, 100}, {200, 5, 30}};
  for (const auto& size : sizes) {
    Picture p;
    Fill(p, size.width, size.height, random, size.ink);
    // Both corners, points just outside and extreme coordinates. INT32_MAX leaves no room to add
    // even 1 to a LONG, so any range around the click has to be clipped without overflow.
    std::vector<POINT> clicks{{0, 0},
                              {size.width - 1, size.height - 1},
                              {-14, -14},
                              {size.width + 14, size.height / 2},
                              {INT32_MIN / 2, 0},
                              {INT32_MAX, INT32_MAX}};
    // Coordinates run from -10 to width + 9: for width 1, random() % 21 - 10 gives -10 to 10.
    for (int i = 0; i < 20; ++i)
      clicks.push_back(POINT{static_cast<LONG>(random() % (size.width + 20)) - 10,
                             static_cast<LONG>(random() % (size.height + 20)) - 10});
    for (const POINT click : clicks) {
      std::vector<SubPixel> points;
      if (TracePrecise(p.map, p.mask, p.weights, calibration, click, points)) {
        EXPECT_FALSE(points.empty());
      } else {
        EXPECT_TRUE(points.empty());
      }
      for (const SubPixel& at : points) {
        // A traced position may lie up to one pixel outside the picture, hence -1 to width rather
        // than 0 to width - 1.
        EXPECT_GE(at.x, -1.0);
        EXPECT_LE(at.x, size.width);
        EXPECT_GE(at.y, -1.0);
        EXPECT_LE(at.y, size.height);
      }
      SubPixel centre;
      if (FindPreciseCentre(p.map, p.mask, p.weights, click, centre)) {
        EXPECT_NEAR(centre.x, click.x, kCentroidReach + 1.0) << click.x << "," << click.y;
        EXPECT_NEAR(centre.y, click.y, kCentroidReach + 1.0);
      }
      // Starts equal to the click, so the else branch can show that a failed search leaves its
      // output untouched.
      POINT crossing = click;
      if (FindLineCrossing(p.map, p.mask, p.weights, click, crossing)) {
        EXPECT_LE(std::abs(crossing.x - click.x), 5);
        EXPECT_LE(std::abs(crossing.y - click.y), 5);
      } else {
        EXPECT_EQ(crossing.x, click.x);
        EXPECT_EQ(crossing.y, click.y);
      }
    }
  }
}

}  // namespace
