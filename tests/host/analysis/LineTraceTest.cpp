// Auto Line tracing: directions, the visited-point test and whole traces over drawn curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/support/TestUserInterface.h"
#include "tests/host/analysis/AnalysisFixture.h"
#include "vellor/analysis/LineTrace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

AxisCalibration CalibrationWithXAxis(POINT origin, POINT xLimit) {
  AxisCalibration calibration;
  calibration.m_originPixel = origin;
  calibration.m_xLimitPixel = xLimit;
  calibration.m_yLimitPixel = POINT{origin.x, origin.y - 100};
  return calibration;
}

std::vector<LONG> Xs(const CTracedList& traced) {
  std::vector<LONG> xs;
  for (const POINT& p : traced) xs.push_back(p.x);
  return xs;
}

CTracedList ListOf(const std::vector<POINT>& points) {
  CTracedList list;
  for (const POINT& p : points) list.AddTail(p);
  return list;
}

TEST(TraceDirectionTest, XAxisAngleFromTheReferencePixels) {
  EXPECT_DOUBLE_EQ(XAxisAngle(CalibrationWithXAxis({100, 300}, {300, 300})), 0.0);
  EXPECT_DOUBLE_EQ(XAxisAngle(CalibrationWithXAxis({100, 300}, {300, 100})), kPi / 4);
  EXPECT_DOUBLE_EQ(XAxisAngle(CalibrationWithXAxis({100, 300}, {0, 300})), kPi);
  EXPECT_DOUBLE_EQ(XAxisAngle(CalibrationWithXAxis({100, 300}, {100, 400})), -kPi / 2);
}

TEST(TraceDirectionTest, EndsOfTheList) {
  const AxisCalibration calibration = CalibrationWithXAxis({0, 0}, {10, -10});
  EXPECT_DOUBLE_EQ(TraceDirection(CTracedList(), 1, calibration), kPi / 4);
  EXPECT_DOUBLE_EQ(TraceDirection(ListOf({{5, 5}}), 0, calibration), kPi / 4);
  const CTracedList list = ListOf({{0, 0}, {10, 0}, {10, 10}});
  // Forward: from (10, 0) to (10, 10), downwards in the picture.
  EXPECT_DOUBLE_EQ(TraceDirection(list, 1, calibration), -kPi / 2);
  // Backward: from the first point towards the second.
  EXPECT_DOUBLE_EQ(TraceDirection(list, 0, calibration), 0.0);
  EXPECT_DOUBLE_EQ(TraceDirection(list, -1, calibration), 0.0);
}

// The set beside the list answers exactly as a search of the list would.
TEST(TracedListTest, VisitedTestAgreesWithTheListSearch) {
  std::mt19937 random(99);
  CTracedList list;
  std::vector<POINT> points;
  for (int i = 0; i < 500; ++i) {
    const POINT p{static_cast<LONG>(random() % 41) - 20, static_cast<LONG>(random() % 41) - 20};
    (i % 2 ? list.AddTail(p) : list.AddHead(p));
    points.push_back(p);
  }
  for (LONG x = -22; x <= 22; ++x)
    for (LONG y = -22; y <= 22; ++y) {
      const bool inList = std::any_of(points.begin(), points.end(),
                                      [&](const POINT& p) { return p.x == x && p.y == y; });
      ASSERT_EQ(IsTracedPoint(list, x, y) != FALSE, inList) << x << "," << y;
    }
  CTracedList extremes = ListOf({{INT32_MIN, -1}, {-1, INT32_MIN}});
  EXPECT_TRUE(IsTracedPoint(extremes, INT32_MIN, -1));
  EXPECT_FALSE(IsTracedPoint(extremes, -1, -1));
  EXPECT_FALSE(IsTracedPoint(extremes, INT32_MIN, INT32_MIN));
  extremes.RemoveAll();
  EXPECT_FALSE(IsTracedPoint(extremes, INT32_MIN, -1));
}

class LineTraceTest : public AnalysisTest {
 protected:
  LineTraceTest() : m_calibration(CalibrationWithXAxis({0, 199}, {100, 199})) {
    m_picture = BlankMap(200, 200, 0);
    m_mask.Allocate(200, 200, TRUE);
  }

  BOOL Trace(LONG x, LONG y) {
    return TraceLine(m_picture.get(), m_mask, m_calibration, x, y, m_traced);
  }

  std::unique_ptr<CColorMap> m_picture;
  CMaskMap m_mask;
  AxisCalibration m_calibration;
  CTracedList m_traced;
};

TEST_F(LineTraceTest, StraightLineFromLeftToRight) {
  Paint(*m_picture, 10, 50, 191, 51);
  ASSERT_TRUE(Trace(100, 50));
  // 15 pixels apart along the line; near each end the steps shrink as the window runs off it.
  EXPECT_EQ(Xs(m_traced), (std::vector<LONG>{10, 11, 13, 17, 25, 40, 55, 70, 85, 100, 115, 130, 145,
                                             160, 175, 183, 187, 189, 190}));
  for (const POINT& p : m_traced) EXPECT_EQ(p.y, 50);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorShows(), 1);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
}

TEST_F(LineTraceTest, BackwardPassStartsFromTheRawClick) {
  Paint(*m_picture, 10, 50, 191, 51);
  // The click (20, 50) snaps to (22, 50), the start of the forward pass. The first backward
  // step goes from the click itself to (5, 50), which re-centres on (15, 50); from the snapped
  // point it would have reached (16, 50).
  ASSERT_TRUE(Trace(20, 50));
  const std::vector<LONG> xs = Xs(m_traced);
  ASSERT_GE(xs.size(), 6u);
  EXPECT_EQ(std::vector<LONG>(xs.begin(), xs.begin() + 6),
            (std::vector<LONG>{10, 11, 12, 15, 22, 37}));
}

TEST_F(LineTraceTest, IsolatedDotGivesExactlyOnePoint) {
  // One pixel: every window 15 pixels away still holds it, so each step re-centres onto it.
  Paint(*m_picture, 100, 100, 101, 101);
  ASSERT_TRUE(Trace(100, 100));
  ASSERT_EQ(m_traced.GetCount(), 1);
  EXPECT_EQ(m_traced[0].x, 100);
  EXPECT_EQ(m_traced[0].y, 100);
}

TEST_F(LineTraceTest, NoInkNearTheClickTracesNothing) {
  Paint(*m_picture, 10, 50, 191, 51);
  EXPECT_FALSE(Trace(100, 66));
  EXPECT_TRUE(m_traced.IsEmpty());
  EXPECT_FALSE(TraceLine(nullptr, m_mask, m_calibration, 100, 50, m_traced));
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
}

// A horizontal curve with a branch going down from its middle: erasing the branch near the
// junction keeps the trace on the horizontal curve.
TEST_F(LineTraceTest, ErasedCrossingKeepsTheTraceOnItsCurve) {
  Paint(*m_picture, 10, 50, 191, 51);
  Paint(*m_picture, 96, 51, 105, 200);
  ASSERT_TRUE(Trace(40, 50));
  const bool leftTheCurve =
      std::any_of(m_traced.begin(), m_traced.end(), [](const POINT& p) { return p.y > 55; });
  EXPECT_TRUE(leftTheCurve) << "the branch should capture an unmasked trace";

  for (LONG y = 51; y < 80; ++y)
    for (LONG x = 90; x < 111; ++x) m_mask.ElementAt(x, y) = 1;
  ASSERT_TRUE(Trace(40, 50));
  for (const POINT& p : m_traced) EXPECT_EQ(p.y, 50);
  EXPECT_EQ(m_traced.GetHead().x, 10);
  EXPECT_EQ(m_traced.GetTail().x, 190);
}

TEST_F(LineTraceTest, ClosedCurveIsFollowedAllTheWayRound) {
  // A ring of radius 60 to 62 around (100, 100), clicked at its top.
  for (LONG y = 0; y < 200; ++y)
    for (LONG x = 0; x < 200; ++x) {
      const double r = std::hypot(x - 100.0, y - 100.0);
      if (r >= 60.0 && r <= 62.0) m_picture->Row(y)[x] = 1;
    }
  ASSERT_TRUE(Trace(100, 39));
  bool quadrant[4] = {};
  for (const POINT& p : m_traced) {
    const double r = std::hypot(p.x - 100.0, p.y - 100.0);
    EXPECT_GT(r, 55.0);
    EXPECT_LT(r, 64.0);
    quadrant[(p.x >= 100 ? 1 : 0) + (p.y >= 100 ? 2 : 0)] = true;
  }
  EXPECT_TRUE(quadrant[0] && quadrant[1] && quadrant[2] && quadrant[3]);
  // Each point once, and a ring of circumference 380 does not need hundreds of 15-pixel steps.
  for (int i = 0; i < m_traced.GetCount(); ++i)
    for (int j = i + 1; j < m_traced.GetCount(); ++j)
      EXPECT_FALSE(m_traced[i].x == m_traced[j].x && m_traced[i].y == m_traced[j].y);
  EXPECT_LT(m_traced.GetCount(), 100);
}

}  // namespace
