// The grid-line search on small drawn maps: what is a line, what a curve crossing or touching
// it, a tick mark standing on it, or no line at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "tests/host/analysis/AnalysisFixture.h"
#include "vellor/analysis/GridLineFinder.h"

namespace {

constexpr LONG kWidth = 200;
constexpr LONG kHeight = 120;

using Pixels = std::set<std::pair<LONG, LONG>>;

struct Drawing {
  std::unique_ptr<CColorMap> map = BlankMap(kWidth, kHeight, 0);
  Pixels ink;
  void Dot(LONG x, LONG y, BYTE index = 7) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    map->Row(y)[x] = index;
    ink.insert({x, y});
  }
  // Every `step`th pixel of row y from x0 to x1, `on` pixels at a time.
  void Row(LONG y, LONG x0, LONG x1, LONG step = 1, LONG on = 1) {
    for (LONG x = x0; x <= x1; ++x)
      if ((x - x0) % step < on) Dot(x, y);
  }
  void Column(LONG x, LONG y0, LONG y1) {
    for (LONG y = y0; y <= y1; ++y) Dot(x, y);
  }
  Pixels Found(const std::vector<LineDirection>& directions = {},
               const std::vector<RGBQUAD>& colours = {}) const {
    CMaskMap mask;
    mask.Allocate(kHeight, kWidth, TRUE);
    Pixels found;
    for (const POINT& p : FindGridLines(*map, mask, directions, nullptr, GridLineRules(),
                                        colours.data(), static_cast<int>(colours.size())))
      found.insert({p.x, p.y});
    return found;
  }
};

bool Has(const Pixels& pixels, LONG x, LONG y) { return pixels.count({x, y}) != 0; }

TEST(GridLineFinderTest, FrameAndGridOfAnyPatternAreFoundWhole) {
  Drawing d;
  d.Row(10, 10, 189);  // frame
  d.Row(109, 10, 189);
  d.Column(10, 10, 109);
  d.Column(189, 10, 109);
  d.Row(40, 10, 189, 6, 3);  // dashed
  d.Row(70, 10, 189, 4, 1);  // dotted
  d.Row(71, 10, 189, 4, 1);  // two pixels thick
  const Pixels found = d.Found();
  EXPECT_EQ(found, d.ink);
}

TEST(GridLineFinderTest, ACurveCrossingALineStaysWholeAndTheRestOfTheLineGoes) {
  Drawing d;
  d.Column(2, 2, kHeight - 3);  // the frame's sides: the plot's height
  d.Column(kWidth - 3, 2, kHeight - 3);
  d.Row(60, 0, kWidth - 1);
  for (LONG y = 20; y <= 100; ++y) d.Dot(100 + std::lround(3 * std::sin(y / 5.0)), y);  // steep
  for (LONG x = 0; x < 40; ++x) d.Dot(130 + x, 40 + x);  // a diagonal one
  const Pixels found = d.Found();
  for (LONG y = 20; y <= 100; ++y)
    EXPECT_FALSE(Has(found, 100 + std::lround(3 * std::sin(y / 5.0)), y)) << y;
  for (LONG x = 0; x < 40; ++x) EXPECT_FALSE(Has(found, 130 + x, 40 + x)) << x;
  int erased = 0;
  for (LONG x = 0; x < kWidth; ++x) erased += Has(found, x, 60);
  EXPECT_GE(erased, kWidth - 12);
}

// A steep curve keeps only the line's pixels along its own path, not all of the line between
// where it meets one side and leaves the other.
TEST(GridLineFinderTest, ASteepCrossingKeepsOnlyItsPathThroughAThickLine) {
  Drawing d;
  for (LONG y = 60; y <= 62; ++y) d.Row(y, 0, kWidth - 1);
  auto curveX = [](LONG y) { return 100 + (y - 60) / 2; };
  for (LONG y = 30; y <= 90; ++y) d.Dot(curveX(y), y), d.Dot(curveX(y) + 1, y);
  const Pixels found = d.Found();
  for (LONG y = 30; y <= 90; ++y) {
    EXPECT_FALSE(Has(found, curveX(y), y)) << y;
    EXPECT_FALSE(Has(found, curveX(y) + 1, y)) << y;
  }
  for (LONG y = 60; y <= 62; ++y)
    for (LONG x = 0; x < kWidth; ++x)
      if (x < curveX(y) - 1 || x > curveX(y) + 2) {
        EXPECT_TRUE(Has(found, x, y)) << x << "," << y;
      }
}

// Between two lines close together a crossing curve shows as a stub one pixel long on each:
// it is no tick mark, since it ends on the other line. (All black: no stub is the fainter edge
// of a curve lying in a line.)
TEST(GridLineFinderTest, ACurveCrossingTwoLinesCloseTogetherStaysWhole) {
  std::vector<RGBQUAD> colours(8, RGBQUAD{255, 255, 255, 0});
  colours[7] = RGBQUAD{0, 0, 0, 0};
  Drawing d;
  d.Row(60, 0, kWidth - 1);
  d.Row(62, 0, kWidth - 1);
  auto curveX = [](LONG y) { return 100 + (y - 60) / 3; };
  for (LONG y = 30; y <= 90; ++y) d.Dot(curveX(y), y), d.Dot(curveX(y) + 1, y);
  const Pixels found = d.Found({}, colours);
  for (LONG y = 30; y <= 90; ++y) {
    EXPECT_FALSE(Has(found, curveX(y), y)) << y;
    EXPECT_FALSE(Has(found, curveX(y) + 1, y)) << y;
  }
  EXPECT_TRUE(Has(found, 50, 60));
  EXPECT_TRUE(Has(found, 150, 62));
}

// A curve lying in a thick grey line shows a faint edge above it, a stub as shallow as the
// line's own blurred edge: where the line under it stays, that is the curve's.
TEST(GridLineFinderTest, TheFaintEdgeOfACurveLyingInALineStays) {
  std::vector<RGBQUAD> colours(8, RGBQUAD{255, 255, 255, 0});
  colours[1] = RGBQUAD{0, 0, 0, 0};        // the curve
  colours[2] = RGBQUAD{224, 224, 224, 0};  // its faint edge
  colours[7] = RGBQUAD{176, 176, 176, 0};  // the line
  Drawing d;
  for (LONG y = 60; y <= 62; ++y) d.Row(y, 0, kWidth - 1);
  Pixels curve;
  auto stroke = [&](LONG x, LONG y, BYTE index) { d.Dot(x, y, index), curve.insert({x, y}); };
  for (LONG k = 1; k <= 20; ++k)  // down onto the line, along it in it, and up again
    stroke(90 - k, 60 - k, 1), stroke(90 - k, 61 - k, 1), stroke(110 + k, 60 - k, 1),
        stroke(110 + k, 61 - k, 1);
  for (LONG x = 90; x <= 110; ++x)
    for (LONG y = 60; y <= 62; ++y) stroke(x, y, 1);
  for (LONG x = 98; x <= 101; ++x) stroke(x, 59, 2);
  const Pixels found = d.Found({}, colours);
  for (const auto& p : curve)
    EXPECT_FALSE(Has(found, p.first, p.second)) << p.first << "," << p.second;
  EXPECT_TRUE(Has(found, 40, 61));
}

// A dotted line has no ink to show where a curve crossing it runs in its gaps, but the curve's
// contacts on both sides do: the dots along its contacts off its path go.
TEST(GridLineFinderTest, ACurveCrossingADottedLineKeepsOnlyItsPath) {
  Drawing d;
  d.Column(2, 2, kHeight - 3);  // the plot's height, so that the curve is no line
  d.Row(60, 0, kWidth - 1, 3, 1);
  auto curveY = [](LONG x) { return 60 + (x - 100) / 4; };
  for (LONG x = 40; x <= 160; ++x) d.Dot(x, curveY(x)), d.Dot(x, curveY(x) + 1);
  const Pixels found = d.Found();
  for (LONG x = 40; x <= 160; ++x) {
    EXPECT_FALSE(Has(found, x, curveY(x))) << x;
    EXPECT_FALSE(Has(found, x, curveY(x) + 1)) << x;
  }
  // The curve meets the line's sides over x 92 .. 107 and runs through it at x 96 .. 103.
  for (LONG x = 0; x < kWidth; x += 3)
    if (x < 93 || x > 106) {
      EXPECT_TRUE(Has(found, x, 60)) << x;
    }
}

// With the colour table, the line's pixels beside a crossing curve's path go where the curve is
// another colour than the line; a curve of the line's own colour keeps them as without it.
TEST(GridLineFinderTest, TheLinesOwnColourBesideACrossingGoesWhereTheCurveIsAnotherColour) {
  std::vector<RGBQUAD> colours(8, RGBQUAD{255, 255, 255, 0});
  colours[3] = RGBQUAD{180, 119, 31, 0};   // blue
  colours[7] = RGBQUAD{176, 176, 176, 0};  // grey
  auto curveX = [](LONG y) { return 100 + (y - 60) / 2; };
  for (const BYTE curve : {BYTE{3}, BYTE{7}}) {
    Drawing d;
    for (LONG y = 60; y <= 62; ++y) d.Row(y, 0, kWidth - 1);
    for (LONG y = 30; y <= 90; ++y) d.Dot(curveX(y), y, curve), d.Dot(curveX(y) + 1, y, curve);
    const Pixels plain = d.Found();
    const Pixels found = d.Found({}, colours);
    for (LONG y = 30; y <= 90; ++y) {
      EXPECT_FALSE(Has(found, curveX(y), y)) << int{curve} << " " << y;
      EXPECT_FALSE(Has(found, curveX(y) + 1, y)) << int{curve} << " " << y;
    }
    if (curve == 7) {
      EXPECT_EQ(found, plain);
      continue;
    }
    // Every line pixel goes but the curve's own, which the plain search keeps some beside.
    int besideKept = 0;
    for (LONG y = 60; y <= 62; ++y) {
      for (LONG x = 0; x < kWidth; ++x) {
        if (x == curveX(y) || x == curveX(y) + 1) continue;
        EXPECT_TRUE(Has(found, x, y)) << x << "," << y;
        besideKept += !Has(plain, x, y);
      }
    }
    EXPECT_GT(besideKept, 0);
  }
}

// A curve lying along a line from one side: where its whole stroke shows beside the line, the
// line under it goes; where part of the stroke lies in the line, the line there stays.
TEST(GridLineFinderTest, ACurveLyingAlongALineKeepsOnlyWhereItLiesInIt) {
  Drawing d;
  d.Row(60, 0, kWidth - 1);
  d.Row(61, 0, kWidth - 1);
  struct Trough {
    LONG middle;
    LONG lowest;  // the stroke's lowest row at its middle
    double flatness;
  };
  // One resting on the line, one dipping two rows into it; strokes three pixels high.
  const Trough troughs[] = {{60, 59, 100}, {150, 61, 50}};
  auto bottom = [](const Trough& t, LONG x) {
    return t.lowest - std::lround((x - t.middle) * (x - t.middle) / t.flatness);
  };
  for (const Trough& t : troughs)
    for (LONG x = t.middle - 20; x <= t.middle + 20; ++x)
      for (LONG y = bottom(t, x) - 2; y <= bottom(t, x); ++y) d.Dot(x, y);
  const Pixels found = d.Found();
  for (const Trough& t : troughs)
    for (LONG x = t.middle - 20; x <= t.middle + 20; ++x)
      for (LONG y = bottom(t, x) - 2; y <= bottom(t, x); ++y)
        EXPECT_FALSE(Has(found, x, y)) << x << "," << y;
  for (LONG x = troughs[0].middle - 20; x <= troughs[0].middle + 20; ++x) {
    EXPECT_TRUE(Has(found, x, 60)) << x;
    EXPECT_TRUE(Has(found, x, 61)) << x;
  }
}

TEST(GridLineFinderTest, TickMarksGoWithTheirLineButAStubOfACurveStays) {
  Drawing d;
  d.Row(100, 10, 189);
  for (LONG x = 20; x <= 180; x += 20) d.Column(x, 94, 99);  // ticks standing on the axis
  // A curve coming down onto the axis at a slant, ending there.
  for (LONG k = 1; k <= 8; ++k) d.Dot(105 + k / 2, 100 - k);
  // A grid line with one dash of a dashed curve standing on it, shaped like a tick.
  d.Row(40, 10, 189);
  d.Column(150, 34, 39);
  const Pixels found = d.Found();
  for (LONG x = 20; x <= 180; x += 20)
    for (LONG y = 94; y <= 99; ++y) EXPECT_TRUE(Has(found, x, y)) << x << "," << y;
  for (LONG k = 1; k <= 8; ++k) EXPECT_FALSE(Has(found, 105 + k / 2, 100 - k)) << k;
  for (LONG y = 34; y <= 39; ++y) EXPECT_FALSE(Has(found, 150, y)) << y;
  EXPECT_TRUE(Has(found, 100, 40));
}

TEST(GridLineFinderTest, ALevelRunShorterThanThePlotIsACurve) {
  Drawing d;
  d.Row(10, 10, 189);
  d.Row(109, 10, 189);
  d.Row(50, 30, 30 + 180 * 6 / 10);  // level over 60 % of the plot's width
  const Pixels found = d.Found();
  for (LONG x = 30; x <= 30 + 108; ++x) EXPECT_FALSE(Has(found, x, 50)) << x;
  EXPECT_TRUE(Has(found, 100, 10));
}

TEST(GridLineFinderTest, NoLinesInAreasScatteredDotsOrAnEmptyMap) {
  Drawing area;
  for (LONG y = 30; y < 60; ++y) area.Row(y, 0, kWidth - 1);  // a filled band, 30 rows
  EXPECT_TRUE(area.Found().empty());
  Drawing dots;
  for (LONG x = 5; x < kWidth; x += 17) dots.Dot(x, (x * 7) % kHeight);
  EXPECT_TRUE(dots.Found().empty());
  CColorMap unbuilt;
  CMaskMap mask;
  EXPECT_TRUE(FindGridLines(unbuilt, mask, {}).empty());
  auto one = BlankMap(1, 1, 0);
  one->Row(0)[0] = 3;
  EXPECT_TRUE(FindGridLines(*one, mask, {}).empty());
}

TEST(GridLineFinderTest, ErasedPixelsAreNeitherFoundNorInk) {
  // Masks as wide as the picture and narrower, erasing at its start, inside (a gap the line
  // spans) and at its end.
  struct Case {
    LONG maskWidth, from, to;
  } const cases[] = {{kWidth, 0, 50}, {133, 126, 133}, {133, 3, 11}, {kWidth, 125, kWidth}};
  for (const Case& c : cases) {
    Drawing d;
    d.Row(60, 0, kWidth - 1);
    CMaskMap mask;
    mask.Allocate(kHeight, c.maskWidth, TRUE);
    for (LONG x = c.from; x < c.to; ++x) mask.ElementAt(x, 60) = 1;
    const std::vector<POINT> found = FindGridLines(*d.map, mask, {});
    EXPECT_EQ(found.size(), static_cast<size_t>(kWidth - (c.to - c.from))) << c.maskWidth;
    for (const POINT& p : found) EXPECT_TRUE(p.x < c.from || p.x >= c.to) << p.x;
  }
}

TEST(GridLineFinderTest, ALineAtTheCalibratedAngleIsFoundOnlyAlongThatAngle) {
  Drawing d;
  // Slope 1 : 20 (2.9 degrees), two pixels thick as a smoothed line is: no row holds more
  // than 40 of its pixels. (A line one pixel thin steps between two sheared rows and is not
  // found.)
  for (LONG x = 0; x < kWidth; ++x) d.Dot(x, 50 + x / 20), d.Dot(x, 51 + x / 20);
  EXPECT_TRUE(d.Found().empty());
  const Pixels found = d.Found({LineDirection{20, 1}});
  EXPECT_EQ(found, d.ink);
}

}  // namespace
