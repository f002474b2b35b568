// The grid-line search's planes against plain pixel-by-pixel ones: the quick band search finds
// the bands FindLineBands finds, a transposed twin holds every pixel across, and a plane and
// its twin see each other's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "vellor/analysis/LineBandSearch.h"
#include "vellor/analysis/TwinInk.h"

namespace {

using Ink = std::function<bool(int64_t, int64_t)>;

// Builds a plane by asking `ink` about each pixel once. A row is stored as 64-bit words with the
// lowest bit leftmost, so x = 70 sets bit 6 of word 1. `ink` is never called outside the plane,
// which lets a function over a fixed table such as Scatter's go without a bounds test.
LinePlane PlaneOf(int64_t width, int64_t height, const Ink& ink) {
  LinePlane plane(width, height);
  for (int64_t y = 0; y < height; ++y)
    for (int64_t x = 0; x < width; ++x)
      if (ink(x, y)) plane.InkRow(y)[x >> 6] |= uint64_t{1} << (x & 63);
  return plane;
}

// Turns bands into tuples so that EXPECT_EQ can compare and print them. The list keeps the order
// of `bands`, so two searches agree only if they also report their bands in the same order.
std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> Listed(
    const std::vector<LineBand>& bands) {
  std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> listed;
  for (const LineBand& b : bands) listed.emplace_back(b.first, b.last, b.u0, b.u1);
  return listed;
}

// Random ink at `density` and `lines` straight lines at small slopes, some dashed, some thick,
// some shorter than the plane.
Ink Scatter(int64_t width, int64_t height, unsigned seed, double density, int lines) {
  // A fixed seed repeats the same picture on every run with one standard library. Another
  // library's uniform_real_distribution may draw different values from the same generator.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  // The returned function outlives this call and is copied into the case tables, so the cells are
  // held by a shared pointer that each copy keeps alive.
  auto cells = std::make_shared<std::vector<bool>>(static_cast<size_t>(width * height), false);
  // Points outside the plane are dropped, because a sloping or thick line can run off the top or
  // bottom edge.
  auto put = [&](int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < width && y < height) (*cells)[y * width + x] = true;
  };
  for (int64_t i = 0; i < width * height; ++i)
    if (unit(rng) < density) put(i % width, i / width);
  for (int l = 0; l < lines; ++l) {
    // The slope lies between -0.06 and 0.06, so over 257 columns a line climbs or falls by at most
    // about 15 rows.
    const double slope = (unit(rng) - 0.5) * 0.12, y0 = unit(rng) * height;
    // A period of 1 draws a solid line. Otherwise the first half of each period, rounded up, is
    // inked: 5 gives three pixels on and two off, 6 gives three on and three off.
    const int64_t thick = 1 + static_cast<int64_t>(rng() % 3), period = 1 + rng() % 6;
    // Up to 30% of the width is left out at either end, so a line spans at least about 40% of the
    // plane.
    const int64_t from = static_cast<int64_t>(unit(rng) * width * 0.3);
    const int64_t to = width - static_cast<int64_t>(unit(rng) * width * 0.3);
    for (int64_t x = from; x < to; ++x)
      if (x % period < (period + 1) / 2)
        for (int64_t t = 0; t < thick; ++t) put(x, static_cast<int64_t>(y0 + slope * x) + t);
  }
  // Unlike `put`, this reads without a bounds test, so callers must stay within the width and
  // height given to Scatter.
  return [cells, width](int64_t x, int64_t y) { return (*cells)[y * width + x]; };
}

// FindLineBands is the reference here: whatever it answers for a picture, slope and set of rules,
// SearchLineBands must answer too. A change to both in the same direction would show only in the
// `hasLines` check.
TEST(LineBandSearchTest, FindsTheBandsThatFindLineBandsFinds) {
  struct Case {
    const char* name;
    int64_t width, height;
    Ink ink;
    bool hasLines;  // at slope 0
  };
  // Widths of 64 and 128 fill their last 64-bit word exactly, while 65, 130 and 257 spill a pixel
  // or two into another. The slanted case steps one row every 38 columns, about 0.0263, so it is
  // no line at slope 0 but nearly follows the shear of 0.026.
  const Case cases[] = {
      {"empty", 130, 40, [](int64_t, int64_t) { return false; }, false},
      {"one pixel", 1, 1, [](int64_t, int64_t) { return true; }, false},
      {"one column", 1, 90, [](int64_t, int64_t) { return true; }, false},
      {"one full row", 65, 1, [](int64_t, int64_t) { return true; }, true},
      // At the plane's first and last rows: their blurred edges would lie outside it.
      {"edge rows", 100, 30, [](int64_t, int64_t y) { return y == 0 || y == 29; }, true},
      // Two rows apart (one row between, copied as a neighbour) and four apart (a gap).
      {"near lines", 128, 30,
       [](int64_t, int64_t y) { return y == 8 || y == 10 || y == 20 || y == 24; }, true},
      {"thick area", 90, 40, [](int64_t, int64_t y) { return y >= 10 && y < 22; }, false},
      {"dotted with edges", 200, 50,
       [](int64_t x, int64_t y) { return (y == 20 && x % 3 == 0) || (y == 21 && x % 7 == 0); },
       true},
      {"slanted", 300, 60,
       [](int64_t x, int64_t y) { return y == 10 + x / 38 || y == 11 + x / 38; }, false},
      {"scatter", 257, 131, Scatter(257, 131, 3, 0.04, 6), true},
      {"dense", 190, 70, Scatter(190, 70, 4, 0.3, 3), true},
      {"sparse", 64, 200, Scatter(64, 200, 5, 0.01, 8), true},
  };
  GridLineRules edgeless;
  edgeless.edgeShare = 0;  // every band takes the rows beside it, even outside the plane
  GridLineRules loose;
  loose.minDensity = 0;  // every row may hold a chain
  loose.maxThickness = 20;
  for (const Case& c : cases) {
    const LinePlane plane = PlaneOf(c.width, c.height, c.ink);
    for (const GridLineRules& rules : {GridLineRules(), edgeless, loose}) {
      // The steep slopes push sheared rows far out of the plane: -0.5 over 300 columns shifts by
      // up to 150 rows, more than the slanted picture's height of 60.
      for (double slope : {0.0, 0.0044, 0.026, -0.026, 0.2, -0.5}) {
        const ShearedRows rows(plane, slope);
        const auto expected = Listed(FindLineBands(plane, rows, rules));
        EXPECT_EQ(Listed(SearchLineBands(plane, rows, rules)), expected)
            << c.name << " slope " << slope << " edge " << rules.edgeShare;
        // `edgeless` and `loose` both fail this condition, so `hasLines` is held only against the
        // default rules. It guards against the two searches agreeing merely because both find
        // nothing.
        if (slope == 0 && rules.edgeShare > 0 && rules.minDensity > 0) {
          EXPECT_EQ(!expected.empty(), c.hasLines) << c.name;
        }
      }
    }
  }
}

TEST(LineBandSearchTest, TheTransposedTwinHoldsEveryPixelAcross) {
  struct Case {
    int64_t width, height;
    double density;
  } const cases[] = {{1, 1, 1},     {1, 200, 0.5},   {200, 1, 0.5},    {63, 65, 0.2},
                     {64, 64, 0.5}, {130, 77, 0.05}, {300, 129, 0.002}};
  for (const Case& c : cases) {
    const LinePlane plane = PlaneOf(c.width, c.height, Scatter(c.width, c.height, 9, c.density, 0));
    const LinePlane twin = Transposed(plane);
    // The sizes must be right before the twin is read at swapped coordinates, so a mismatch ends
    // the test here.
    ASSERT_EQ(twin.width, c.height);
    ASSERT_EQ(twin.height, c.width);
    for (int64_t y = 0; y < c.height; ++y)
      for (int64_t x = 0; x < c.width; ++x)
        ASSERT_EQ(twin.Has(y, x, kPlaneInk), plane.Has(x, y, kPlaneInk))
            << c.width << "x" << c.height << " at " << x << "," << y;
  }
}

// llround takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3. For 0.49999999999999994
// it gives 0, whereas adding 0.5 and taking the floor would give 1, since the sum rounds up to
// 1.0. The values near 3e9 do not fit in 32 bits.
TEST(LineBandSearchTest, ShiftsRoundAsLlroundDoes) {
  const double values[] = {0.0,
                           -0.0,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           0.49999999999999994,
                           -0.49999999999999994,
                           1e9 + 0.5,
                           -1e9 - 0.5,
                           3e9 + 0.5,
                           -3e9 - 0.5,
                           4503599627370495.5,
                           1e300};
  for (double x : values) EXPECT_EQ(RoundedShift(x), std::llround(x)) << x;
  // A slope of 0.5 lands on an exact half at each odd column, and 0.25 at columns 2, 6, 10 and so
  // on.
  for (double slope : {0.5, -0.5, 0.25, 0.026, -0.0044, 1.0 / 3}) {
    const ShearedRows rows(LinePlane(1000, 1), slope);
    for (int64_t u = 0; u < 1000; ++u)
      ASSERT_EQ(rows.Shift(u), std::llround(slope * static_cast<double>(u))) << slope << " " << u;
  }
}

// Counted from the plane strip by strip, sparse blocks pixel by pixel and dense ones
// transposed, the ink of the twin's sheared rows is what the twin's own pixels add up to.
TEST(LineBandSearchTest, TheTwinsShearedInkIsCountedFromThePlane) {
  struct Case {
    int64_t width, height;
    double density;
  } const cases[] = {{1, 1, 1},        {1, 300, 0.5},   {300, 1, 0.5},  {130, 200, 0.01},
                     {130, 200, 0.07}, {200, 130, 0.3}, {64, 128, 1.0}, {257, 641, 0.05}};
  for (const Case& c : cases) {
    const LinePlane plane = PlaneOf(c.width, c.height, Scatter(c.width, c.height, 7, c.density, 4));
    const LinePlane twin = Transposed(plane);
    std::vector<ShearedRows> directions;
    for (double slope : {0.0, 0.026, -0.2, 0.5}) directions.emplace_back(twin, slope);
    // Pointers are taken only once `directions` is complete, as a growing vector would move its
    // elements and leave them dangling.
    std::vector<const ShearedRows*> pointers;
    for (const ShearedRows& rows : directions) pointers.push_back(&rows);
    TwinInk counted(twin, pointers);
    // Strips of 128 rows cover each plane row exactly once, the last one cut to what is left: a
    // height of 641 gives five full strips and one of a single row.
    for (int64_t y0 = 0; y0 < c.height; y0 += 128)
      counted.Add(plane, y0, std::min<int64_t>(c.height, y0 + 128));
    for (size_t i = 0; i < directions.size(); ++i) {
      const ShearedRows& rows = directions[i];
      std::vector<int64_t> expected(static_cast<size_t>(rows.LastRow() - rows.FirstRow() + 1), 0);
      // Sheared row v meets column u at row v + Shift(u), which may lie outside the twin and then
      // must add nothing. Slot 0 stands for FirstRow(), not for row 0.
      for (int64_t v = rows.FirstRow(); v <= rows.LastRow(); ++v)
        for (int64_t u = 0; u < twin.width; ++u)
          expected[static_cast<size_t>(v - rows.FirstRow())] +=
              twin.Has(u, v + rows.Shift(u), kPlaneInk);
      EXPECT_EQ(counted.Ink(i), expected) << c.width << "x" << c.height << " direction " << i;
    }
  }
}

// Only the wanted rows of the twin are made, each whole, the others left empty.
TEST(LineBandSearchTest, OnlyTheWantedRowsOfTheTwinAreTransposed) {
  const int64_t width = 200, height = 600;
  const LinePlane plane = PlaneOf(width, height, Scatter(width, height, 11, 0.2, 3));
  std::vector<uint8_t> wanted(static_cast<size_t>(width), 0);
  // One flag per plane column, which is a row of the twin. The choice covers both sides of the
  // word edge at 64, the last column, and leaves columns 128 to 191, a whole word, unwanted.
  for (int64_t x : {0, 1, 63, 64, 65, 120, 199}) wanted[static_cast<size_t>(x)] = 1;
  LinePlane twin = plane.EmptyTwin();
  TransposeWantedRows(plane, twin, wanted);
  for (int64_t x = 0; x < width; ++x)
    for (int64_t y = 0; y < height; ++y)
      ASSERT_EQ(twin.Has(y, x, kPlaneInk),
                wanted[static_cast<size_t>(x)] && plane.Has(x, y, kPlaneInk))
          << x << "," << y;
}

TEST(LineBandSearchTest, APlaneAndItsTwinSeeEachOthersLines) {
  LinePlane plane = PlaneOf(100, 70, [](int64_t x, int64_t y) { return x == 5 || y == 60; });
  LinePlane twin = Transposed(plane);
  // The marks are set after the twin was made, so they can reach the other plane only if the two
  // share them; a copy taken by Transposed would miss them.
  plane.SetLine(5, 7);
  twin.SetLine(60, 30);   // the pixel (30, 60) across
  twin.SetLine(7, 5);     // marked in the plane already
  plane.SetLine(99, 69);  // paper
  // Free ink is ink without a line mark, so marked ink and bare paper both answer false. The last
  // two pixels lie outside; x = 100 still falls within the row's second 64-bit word, so only a
  // bounds test rules it out.
  struct Pixel {
    int64_t x, y;
    bool line, freeInk;
  } const pixels[] = {{5, 7, true, false},   {30, 60, true, false},  {5, 8, false, true},
                      {31, 60, false, true}, {99, 69, true, false},  {0, 0, false, false},
                      {-1, 7, false, false}, {100, 60, false, false}};
  for (const Pixel& p : pixels) {
    EXPECT_EQ(plane.Has(p.x, p.y, kPlaneLine), p.line) << p.x << "," << p.y;
    EXPECT_EQ(twin.Has(p.y, p.x, kPlaneLine), p.line) << p.x << "," << p.y;
    EXPECT_EQ(plane.IsFreeInk(p.x, p.y), p.freeInk) << p.x << "," << p.y;
    EXPECT_EQ(twin.IsFreeInk(p.y, p.x), p.freeInk) << p.x << "," << p.y;
  }
  EXPECT_TRUE(plane.Has(5, 7, kPlaneInk | kPlaneLine));
  // Has with several flags asks for any of them, not all: this pixel carries a line mark but no
  // ink.
  EXPECT_TRUE(plane.Has(99, 69, kPlaneInk | kPlaneLine));
  EXPECT_FALSE(plane.Has(99, 69, kPlaneInk));
  // A plane of its own sees none of them.
  const LinePlane other = PlaneOf(100, 70, [](int64_t x, int64_t) { return x == 5; });
  EXPECT_FALSE(other.Has(5, 7, kPlaneLine));
  EXPECT_TRUE(other.IsFreeInk(5, 7));
  // Nor does a plane for ink alone, which takes none.
  LinePlane inkOnly = LinePlane::InkOnly(100, 70);
  inkOnly.InkRow(7)[0] = uint64_t{1} << 5;
  inkOnly.SetLine(5, 7);
  EXPECT_FALSE(inkOnly.Has(5, 7, kPlaneLine));
  EXPECT_TRUE(inkOnly.IsFreeInk(5, 7));
}

}  // namespace
