// The colour-reading parts of precise tracing on pictures no plot looks like: random cells,
// colour tables shorter than the indices in the map, a background beyond the table, erased
// pixels and clicks far outside. Under the sanitizers every read stays inside the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/PreciseCentroid.h"

namespace {

TEST(PreciseColoursRobustness, ShortTablesAndFarClicksStayInside) {
  std::mt19937 random(181);
  for (const int tableSize : {1, 3, 40, 256}) {
    for (const BYTE background : {BYTE{0}, BYTE{2}, BYTE{255}}) {
      CColorMap map;
      ASSERT_TRUE(map.Allocate(37, 23));
      map.m_background = background;
      for (LONG y = 0; y < map.Height(); ++y)
        for (LONG x = 0; x < map.Width(); ++x)
          map.Row(y)[x] = random() % 3 ? background : static_cast<BYTE>(random() % 256);
      CMaskMap mask;
      mask.Allocate(23, 37, TRUE);
      for (int i = 0; i < 40; ++i)
        mask.SetAt(static_cast<LONG>(random() % 37), static_cast<LONG>(random() % 23), 1);
      std::vector<RGBQUAD> colours(static_cast<size_t>(tableSize));
      for (RGBQUAD& c : colours)
        c = RGBQUAD{static_cast<BYTE>(random()), static_cast<BYTE>(random()),
                    static_cast<BYTE>(random()), 0};
      for (const POINT click : {POINT{0, 0}, POINT{36, 22}, POINT{18, 11}, POINT{-20, 5},
                                POINT{50, 30}, POINT{INT32_MAX / 2, -INT32_MAX / 2}}) {
        const InkTable ink = ContinuedCurveColourInk(map, mask, colours.data(), tableSize, click);
        EXPECT_FALSE(ink[background]);
        const InkWeights weights = WeighInk(ink, map, colours.data(), tableSize);
        // A blob's centre lies in the centroid's square, a line's on a cross-section through
        // the nearest ink, 6 pixels to each side.
        SubPixel centre;
        if (FindPreciseCentre(map, mask, weights, click, centre, colours.data(), tableSize)) {
          EXPECT_NEAR(centre.x, click.x, kCentroidReach + 6.5) << click.x << "," << click.y;
          EXPECT_NEAR(centre.y, click.y, kCentroidReach + 6.5) << click.x << "," << click.y;
        }
      }
    }
  }
}

}  // namespace
