// The automatic point at a fixed X: the scan line's pixels, its clipping and the run rules.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/host/analysis/AnalysisFixture.h"
#include "vellor/analysis/AutoPointAtX.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/analysis/ScanLine.h"

namespace {

// The segment's pixels as the plain formula gives them, for segments short enough for it.
POINT ReferencePixel(POINT from, POINT to, int64_t i) {
  // Widened before subtracting, since the difference of two LONGs can need more than 32 bits.
  const int64_t dx = static_cast<int64_t>(to.x) - from.x;
  const int64_t dy = static_cast<int64_t>(to.y) - from.y;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  // Rounds i * d / steps to the nearest integer, halves upwards, as the floor of (2 * i * d +
  // steps) / (2 * steps). Division in C++ truncates toward zero, so an inexact negative quotient
  // is lowered by one. With steps = 7, i = 2 and d = -3, n is -5 and q is 0, which becomes -1, the
  // rounding of -6/7. Steps must not be zero; the caller's loop makes no call in that case.
  auto offset = [&](int64_t d) {
    const int64_t n = 2 * i * d + steps;
    const int64_t q = n / (2 * steps);
    return (n % (2 * steps) != 0 && n < 0) ? q - 1 : q;
  };
  return POINT{static_cast<LONG>(from.x + offset(dx)), static_cast<LONG>(from.y + offset(dy))};
}

// The scan done as written: every pixel of the segment in a list, then the run rules.
AutoPoint ReferenceScan(const CColorMap& map, const CMaskMap& mask, POINT from, POINT to) {
  const int64_t steps = std::max(std::abs(static_cast<int64_t>(to.x) - from.x),
                                 std::abs(static_cast<int64_t>(to.y) - from.y));
  std::vector<POINT> list;
  // Index 0 is `from`; `to` would be index `steps` and is left out. Equal ends give an empty list.
  for (int64_t i = 0; i < steps; ++i) list.push_back(ReferencePixel(from, to, i));
  // The plain rule, as the program applies it.
  const InkTable ink = AnyColourInk(map);
  AutoPoint best;
  best.result = AutoPointResult::kNoRun;
  size_t runStart = 0;
  int64_t runLength = 0;
  auto endRun = [&] {
    // The strict comparison keeps the first of several equally long runs.
    if (runLength > best.runLength) {
      best.runLength = runLength;
      best.runFirst = list[runStart];
      best.result = AutoPointResult::kFound;
    }
    runLength = 0;
  };
  for (size_t k = 0; k < list.size(); ++k) {
    const POINT p = list[k];
    const bool endPoint = (p.x == from.x && p.y == from.y) || (p.x == to.x && p.y == to.y);
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < map.Width() && p.y < map.Height();
    // Skipping without ending the run is harmless: both coordinates only ever move one way along
    // the segment, so the pixels inside the picture form one unbroken stretch.
    if (endPoint || !inside) continue;
    if (IsInkBy(ink, map, mask, p.x, p.y)) {
      if (runLength == 0) runStart = k;
      ++runLength;
    } else {
      endRun();
    }
  }
  // A run that reaches the end of the list has met no paper to close it.
  endRun();
  return best;
}

TEST(ScanLineTest, StartsAtTheFirstEndPointAndStepsAlongTheLongerAxis) {
  // Covers both directions on each axis, shallow, steep, level, upright and diagonal lines, and a
  // pair of equal ends.
  const POINT ends[][2] = {{{0, 0}, {7, 3}},  {{5, 5}, {-3, 9}}, {{2, 9}, {4, -6}},
                           {{0, 0}, {6, 6}},  {{1, 1}, {1, 1}},  {{3, 0}, {3, 5}},
                           {{-4, 2}, {9, 2}}, {{10, 0}, {0, 1}}};
  for (const auto& end : ends) {
    const CScanLine line(end[0], end[1]);
    const int64_t dx = end[1].x - end[0].x;
    const int64_t dy = end[1].y - end[0].y;
    ASSERT_EQ(line.Count(), std::max(std::abs(dx), std::abs(dy)));
    if (line.Count() == 0) continue;
    POINT previous = line.PixelAt(0);
    EXPECT_EQ(previous.x, end[0].x);
    EXPECT_EQ(previous.y, end[0].y);
    for (int64_t i = 1; i <= line.Count(); ++i) {
      const POINT p = line.PixelAt(i);  // the index past the last pixel lands on the far end
      const int64_t sx = std::abs(static_cast<int64_t>(p.x) - previous.x);
      const int64_t sy = std::abs(static_cast<int64_t>(p.y) - previous.y);
      // Consecutive pixels touch, at least by a corner: no step leaves a gap or stays in place.
      EXPECT_EQ(std::max(sx, sy), 1);
      // The longer axis advances by exactly one at every index, so an index can be computed from a
      // column or row.
      EXPECT_EQ(std::abs(dx) >= std::abs(dy) ? sx : sy, 1);
      previous = p;
    }
    EXPECT_EQ(previous.x, end[1].x);
    EXPECT_EQ(previous.y, end[1].y);
  }
  const CScanLine diagonal({0, 0}, {4, 4});
  for (int64_t i = 0; i < 4; ++i) EXPECT_EQ(diagonal.PixelAt(i).y, i);
}

TEST(ScanLineTest, ExactAcrossTheWholeCoordinateRange) {
  // Spans 2^32 - 1 steps, more than a 32-bit signed count can hold. Y rises by one over the whole
  // length, so it changes at the middle: index 0x7FFFFFFF is just under half way and rounds to 0,
  // the next one is just over and rounds to 1.
  const CScanLine line({INT32_MIN, 0}, {INT32_MAX, 1});
  EXPECT_EQ(line.Count(), 0xFFFFFFFFll);
  EXPECT_EQ(line.PixelAt(0x7FFFFFFF).x, -1);
  EXPECT_EQ(line.PixelAt(0x7FFFFFFF).y, 0);
  EXPECT_EQ(line.PixelAt(0x80000000ll).x, 0);
  EXPECT_EQ(line.PixelAt(0x80000000ll).y, 1);
  int64_t first = 0;
  int64_t last = 0;
  line.ClipToPicture(10, 10, first, last);
  // Column 0 is 0x80000000 steps from INT32_MIN. The range is half open, so ten visible columns
  // put `last` ten further on.
  EXPECT_EQ(first, 0x80000000ll);
  EXPECT_EQ(last, 0x80000000ll + 10);
  // Runs upwards through the picture: row 9 comes at index 2147483638 and row 0 nine indices
  // later, while X stays in column 1. That makes the ten pixels expected below.
  const CScanLine steep({3, INT32_MAX}, {-2, INT32_MIN});
  steep.ClipToPicture(10, 10, first, last);
  ASSERT_LT(first, last);
  for (int64_t i = first; i < last; ++i) {
    const POINT p = steep.PixelAt(i);
    EXPECT_TRUE(p.x >= 0 && p.x < 10 && p.y >= 0 && p.y < 10);
  }
  EXPECT_EQ(last - first, 10);
}

// The clipped walk gives what the walk over every pixel gives, for lines through, partly
// through, along the edges of and beside the picture.
TEST(ScanLineTest, ClippedScanEqualsTheFullWalk) {
  // The fixed seed makes every run of the test use the same picture, mask and lines.
  std::mt19937 random(7);
  auto map = BlankMap(64, 48, 0);
  for (LONG y = 0; y < 48; ++y)
    for (LONG x = 0; x < 64; ++x) map->Row(y)[x] = random() % 3 == 0 ? 0 : 1;
  CMaskMap mask;
  // Allocate takes the rows first, while SetAt takes X first.
  mask.Allocate(48, 64, TRUE);
  for (int k = 0; k < 200; ++k) mask.SetAt(random() % 64, random() % 48, 1);
  // Gives a value from -spread to spread. The cast precedes the subtraction because the
  // generator's values are unsigned and would wrap instead of going negative.
  auto coordinate = [&](int spread) {
    return static_cast<LONG>(random() % (2 * spread + 1)) - spread;
  };
  for (int round = 0; round < 3000; ++round) {
    // Every third line may reach 3000 pixels out; the rest stay near the 64 x 48 picture, where
    // hits and grazes are more frequent.
    const int spread = round % 3 == 0 ? 3000 : 80;
    const POINT from{coordinate(spread), coordinate(spread)};
    const POINT to{coordinate(spread), coordinate(spread)};
    const AutoPoint expected = ReferenceScan(*map, mask, from, to);
    const AutoPoint found = FindLongestInkRun(*map, mask, from, to);
    ASSERT_EQ(found.result, expected.result) << round;
    // Without a run, the remaining fields have nothing to compare.
    if (expected.result != AutoPointResult::kFound) continue;
    ASSERT_EQ(found.runLength, expected.runLength) << round;
    ASSERT_EQ(found.runFirst.x, expected.runFirst.x) << round;
    ASSERT_EQ(found.runFirst.y, expected.runFirst.y) << round;
  }
  // Ends a million pixels out, as PlotToPixel clamps them.
  const POINT far[][2] = {{{-(1 << 20), 20}, {1 << 20, 30}}, {{30, 1 << 20}, {20, -(1 << 20)}}};
  for (const auto& end : far) {
    const AutoPoint expected = ReferenceScan(*map, mask, end[0], end[1]);
    const AutoPoint found = FindLongestInkRun(*map, mask, end[0], end[1]);
    ASSERT_EQ(found.result, AutoPointResult::kFound);
    EXPECT_EQ(found.runLength, expected.runLength);
    EXPECT_EQ(found.runFirst.x, expected.runFirst.x);
    EXPECT_EQ(found.runFirst.y, expected.runFirst.y);
  }
}

// An upright calibration: origin (10, 90), X limit (40, 90) = 30, Y limit (10, 10) = 80. The
// scan line of X = 10 is column 20 from P0 = (20, 90) up to P1 = (20, 10).
class AutoPointTest : public ::testing::Test {
 protected:
  // Both axes run at one unit a pixel: 30 over columns 10 to 40 and 80 over rows 90 to 10. A test
  // can therefore read X = 10 as column 20. The map is 50 columns by 100 rows, and the mask takes
  // the same size with its rows first.
  AutoPointTest() {
    m_calibration.m_originPixel = POINT{10, 90};
    m_calibration.m_xLimitPixel = POINT{40, 90};
    m_calibration.m_yLimitPixel = POINT{10, 10};
    m_calibration.m_xLimitValue = 30;
    m_calibration.m_yLimitValue = 80;
    m_calibration.ComputeAxisDirections();
    m_map = BlankMap(50, 100, 0);
    m_mask.Allocate(100, 50, TRUE);
  }

  // A horizontal curve `thickness` pixels thick whose lowest row is `bottom`.
  void Curve(LONG bottom, LONG thickness) {
    // Paint excludes its bottom bound, so bottom 62 and thickness 3 fill rows 60 to 62.
    Paint(*m_map, 0, bottom - thickness + 1, 50, bottom + 1);
  }

  AutoPoint Find(double x = 10) { return FindAutoPointAtX(m_map.get(), m_mask, m_calibration, x); }

  AxisCalibration m_calibration;
  std::unique_ptr<CColorMap> m_map;
  CMaskMap m_mask;
};

// Even on a blank map the result carries the ends of the scan line.
TEST_F(AutoPointTest, ScanLineEnds) {
  const AutoPoint found = Find();
  EXPECT_EQ(found.result, AutoPointResult::kNoRun);
  EXPECT_EQ(found.from.x, 20);
  EXPECT_EQ(found.from.y, 90);
  EXPECT_EQ(found.to.x, 20);
  EXPECT_EQ(found.to.y, 10);
}

// The scan climbs from row 90 to row 10, so a run's first row is its lowest on screen and has the
// largest number. The chosen pixel is the middle one, firstRow - (length - 1) / 2: a run of 5 from
// row 34 gives 32, and one of 4 from row 73 gives 72, the earlier of its two middle rows.
struct RunCase {
  const char* name;
  std::vector<std::pair<LONG, LONG>> curves;  // (lowest row, thickness)
  LONG firstRow;                              // -1: no run
  LONG length;
  LONG pixelRow;
};

// The cases at the ends turn on P0 and P1 being excluded. Rows 88 to 92 cross P0 at row 90,
// leaving 89 and 88 to count. Rows 9 to 11 cross P1 at row 10, leaving only row 11, as row 9 lies
// beyond the line.
const RunCase kRuns[] = {
    {"ThickerCurveWins", {{62, 3}, {34, 5}}, 34, 5, 32},
    {"FirstOfEqualRunsWins", {{73, 4}, {33, 4}}, 73, 4, 72},
    {"SingleGapMakesTwoRuns", {{62, 3}, {58, 4}}, 58, 4, 57},
    {"RunReachingTheLastPixelBeforeP1", {{14, 4}, {50, 3}}, 14, 4, 13},
    {"P0IsNeverInk", {{90, 1}}, -1, 0, 0},
    {"P1IsNeverInk", {{10, 1}}, -1, 0, 0},
    {"CurveThroughP0CountsFromTheNextPixel", {{92, 5}}, 89, 2, 89},
    {"CurveThroughP1", {{11, 3}}, 11, 1, 11},
};

class RunTest : public AutoPointTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTest, PicksTheLongestRun) {
  const RunCase& c = GetParam();
  for (const auto& curve : c.curves) Curve(curve.first, curve.second);
  const AutoPoint found = Find();
  if (c.firstRow < 0) {
    EXPECT_EQ(found.result, AutoPointResult::kNoRun);
    return;
  }
  ASSERT_EQ(found.result, AutoPointResult::kFound);
  EXPECT_EQ(found.runFirst.x, 20);
  EXPECT_EQ(found.runFirst.y, c.firstRow);
  EXPECT_EQ(found.runLength, c.length);
  EXPECT_EQ(found.pixel.x, 20);
  EXPECT_EQ(found.pixel.y, c.pixelRow);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoPointTest, ErasedPixelBreaksARun) {
  Curve(36, 7);
  Curve(63, 4);
  EXPECT_EQ(Find().runLength, 7);
  // Splits the run of rows 30 to 36 into two of three pixels, so the four rows 60 to 63 become the
  // longest.
  m_mask.ElementAt(20, 33) = 1;
  const AutoPoint found = Find();
  EXPECT_EQ(found.runLength, 4);
  EXPECT_EQ(found.pixel.y, 62);
}

TEST_F(AutoPointTest, LineBeyondThePictureIsOutOfRange) {
  Curve(40, 3);
  EXPECT_EQ(Find(100).result, AutoPointResult::kOutOfRange);  // column 110 of 50
  EXPECT_EQ(Find(-12).result, AutoPointResult::kOutOfRange);  // column -1
  // The curve spans the full width, so whether it is found depends only on the column being inside
  // the picture.
  EXPECT_EQ(Find(39).result, AutoPointResult::kFound);        // column 49, the last
}

TEST_F(AutoPointTest, PartlyVisibleLineIsScannedOverItsVisiblePart) {
  // P0 = (20, 90) lies below a picture of 60 rows.
  m_map = BlankMap(50, 60, 0);
  // Fills rows 40 to 42, wholly within the shorter picture; the middle row is 41.
  Curve(42, 3);
  const AutoPoint found = Find();
  ASSERT_EQ(found.result, AutoPointResult::kFound);
  EXPECT_EQ(found.pixel.y, 41);
}

TEST_F(AutoPointTest, WithoutColorMapNothingHappens) {
  EXPECT_EQ(FindAutoPointAtX(nullptr, m_mask, m_calibration, 10).result,
            AutoPointResult::kNoColorMap);
}

}  // namespace
