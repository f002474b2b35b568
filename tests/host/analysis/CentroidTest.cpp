// Snapping a point to the centre of the ink within 15 pixels of it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/host/analysis/AnalysisFixture.h"
#include "vellor/analysis/Centroid.h"

namespace {

// Pixels in `erased` are marked in the mask. `count` is the number of unerased ink pixels in the
// window, which the snap returns; with none the point stays put.
struct SnapCase {
  const char* name;
  POINT start;
  std::vector<POINT> ink;
  std::vector<POINT> erased;
  POINT expected;
  int32_t count;
};

// The window reaches 15 pixels each way, edges included: from 100 it covers 85 to 115, and 116 is
// outside. The mean offset is truncated toward zero: offsets 3 and 4 average 3.5 and move the
// point by 3, while -1 and -2 average -1.5 and move it by -1, to 99. The last case starts at the
// limits of the coordinate type, where adding the reach in 32 bits would overflow.
const SnapCase kSnaps[] = {
    {"MeanOffsetTruncated", {100, 100}, {{103, 100}, {104, 100}}, {}, {103, 100}, 2},
    {"TruncatedTowardZeroNotDown", {100, 100}, {{99, 100}, {98, 100}}, {}, {99, 100}, 2},
    {"BothCoordinates", {100, 100}, {{90, 111}, {91, 112}, {92, 110}}, {}, {91, 111}, 3},
    {"EmptyPaperStays", {100, 100}, {{116, 100}, {100, 84}, {84, 116}}, {}, {100, 100}, 0},
    {"WindowCornersCount", {100, 100}, {{85, 85}, {115, 115}}, {}, {100, 100}, 2},
    {"TwoSymbolsPullToTheMiddle", {100, 100}, {{90, 100}, {112, 100}}, {}, {101, 100}, 2},
    {"ErasedInkIgnored", {100, 100}, {{103, 100}, {110, 100}}, {{103, 100}}, {110, 100}, 1},
    {"WhollyErasedSymbolIsPaper", {100, 100}, {{103, 100}}, {{103, 100}}, {100, 100}, 0},
    {"ClippedAtTheTopLeft", {0, 0}, {{15, 15}, {16, 0}, {0, 16}}, {}, {15, 15}, 1},
    {"PointOutsideSnapsOntoThePicture", {-5, -3}, {{0, 0}}, {}, {0, 0}, 1},
    {"ClippedAtTheBottomRight", {199, 149}, {{199, 149}, {189, 149}}, {}, {194, 149}, 2},
    {"FarOutside", {INT32_MIN, INT32_MAX}, {{0, 0}}, {}, {INT32_MIN, INT32_MAX}, 0},
};

class SnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, MovesToTheInk) {
  const SnapCase& c = GetParam();
  // Paper is index 4 rather than 0, so ink has to be told by comparison with the map's background.
  auto map = BlankMap(200, 150, 4);
  for (const POINT& p : c.ink) map->Row(p.y)[p.x] = 9;
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(150, 200, TRUE));
  for (const POINT& p : c.erased) mask.ElementAt(p.x, p.y) = 1;
  POINT p = c.start;
  EXPECT_EQ(SnapToCentroid(map.get(), mask, p), c.count);
  EXPECT_EQ(p.x, c.expected.x);
  EXPECT_EQ(p.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Centroid, SnapTest, ::testing::ValuesIn(kSnaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CentroidTest, WithoutColorMapThePointNeverMoves) {
  CMaskMap mask;
  POINT p{3, 4};
  EXPECT_EQ(SnapToCentroid(nullptr, mask, p), 0);
  // A map that was never allocated must behave like no map at all.
  CColorMap unbuilt;
  EXPECT_EQ(SnapToCentroid(&unbuilt, mask, p), 0);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
}

// Only the background index is paper; every other index is ink alike. A mask that does not
// cover the pixel (none at all, or smaller) erases nothing.
TEST(CentroidTest, AnyOtherIndexIsInkAndUncoveredPixelsAreNotErased) {
  auto map = BlankMap(50, 50, 0);
  map->Row(20)[22] = 1;
  map->Row(20)[24] = 200;
  CMaskMap noMask;
  POINT p{20, 20};
  EXPECT_EQ(SnapToCentroid(map.get(), noMask, p), 2);
  // Offsets 2 and 4 average 3. Index 200 weighs no more than index 1, or the result would lie
  // closer to column 24.
  EXPECT_EQ(p.x, 23);
  CMaskMap small;
  // This mask ends at row 9, well short of the ink in row 20.
  ASSERT_TRUE(small.Allocate(10, 10, TRUE));
  p = POINT{20, 20};
  EXPECT_EQ(SnapToCentroid(map.get(), small, p), 2);
}

// Snaps on a speckled picture with marks set, cleared and set again, against a count taken
// cell by cell: the rows the snap skips must hold no erased ink.
TEST(CentroidTest, ErasedCellsCountAsPaperHoweverTheyWereSet) {
  std::mt19937 random(7);
  auto map = BlankMap(120, 90, 4);
  for (LONG y = 0; y < 90; ++y)
    for (LONG x = 0; x < 120; ++x)
      if (random() % 5 == 0) map->Row(y)[x] = 9;
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(90, 120, TRUE));
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 300; ++k) {
      const LONG x = static_cast<LONG>(random() % 120), y = static_cast<LONG>(random() % 90);
      // Of every three steps, one marks through ElementAt, one marks through SetAt and one clears
      // through SetAt, so marks made one way are also undone the other way.
      if (k % 3 == 0)
        mask.ElementAt(x, y) = 1;
      else
        mask.SetAt(x, y, static_cast<BYTE>(k % 3 == 1));
    }
    for (int k = 0; k < 200; ++k) {
      const POINT start{static_cast<LONG>(random() % 120), static_cast<LONG>(random() % 90)};
      int32_t expected = 0;
      // Counts the window cell by cell; the bounds are tested before the map is read, because
      // starts near an edge reach outside it.
      for (LONG y = start.y - kCentroidReach; y <= start.y + kCentroidReach; ++y)
        for (LONG x = start.x - kCentroidReach; x <= start.x + kCentroidReach; ++x)
          if (x >= 0 && y >= 0 && x < 120 && y < 90 && map->Cell(x, y) == 9 && !mask.IsMasked(x, y))
            ++expected;
      POINT p = start;
      ASSERT_EQ(SnapToCentroid(map.get(), mask, p), expected) << start.x << "," << start.y;
    }
    // The second round adds to the marks of the first; the third starts from a cleared mask.
    if (round == 1) mask.Clear();
  }
}

}  // namespace
