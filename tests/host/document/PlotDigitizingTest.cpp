// Digitizing plots as today's programs write them (tests/fixtures/make-pictures): anti-aliased
// PNG and JPEG from a plotting program, with grid lines, a frame and tick labels. The plot area
// of every fixture runs from pixel (80, 339) at (0, -1.25) to (559, 40) at (2 pi, 1.25).
#include <cmath>
#include <functional>

#include "tests/host/document/DocumentTestSupport.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::string PicturePath(const char* name) {
  return std::string(VELLOR_PICTURE_FIXTURES "/") + name;
}

double PixelX(double x) { return 80 + x / kTwoPi * 479; }
double PixelY(double y) { return 339 - (y + 1.25) / 2.5 * 299; }

// The distance of a pixel from the drawn curve y = f(x), in pixels.
double DistanceFromCurve(POINT p, const std::function<double(double)>& f) {
  double best = 1e9;
  for (double x = 0; x <= kTwoPi; x += kTwoPi / 20000) {
    const double dx = PixelX(x) - p.x;
    const double dy = PixelY(f(x)) - p.y;
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
  }
  return best;
}

class PlotDigitizingTest : public DocumentTest {
 protected:
  void Load(CMarqDoc& doc, const char* picture, InkRule rule) {
    ASSERT_TRUE(doc.LoadBitmapFile(PicturePath(picture).c_str())) << picture;
    ASSERT_TRUE(doc.HasPicture()) << picture;
    AxisCalibration& c = doc.m_calibration;
    c.m_originPixel = POINT{80, 339};
    c.m_xLimitPixel = POINT{559, 339};
    c.m_yLimitPixel = POINT{80, 40};
    c.m_originX = 0;
    c.m_originY = -1.25;
    c.m_xLimitValue = kTwoPi;
    c.m_yLimitValue = 1.25;
    c.ComputeAxisDirections();
    ASSERT_TRUE(doc.EnsureAnalysisMaps()) << picture;
    doc.SetInkRule(rule);
  }
  // Erases the frame: 3 pixels around each of its four lines.
  static void MaskFrame(CMarqDoc& doc) {
    for (LONG y = 37; y <= 342; ++y)
      for (LONG x = 77; x <= 562; ++x)
        if (x <= 83 || x >= 556 || y <= 43 || y >= 336) doc.SetMaskPixel(POINT{x, y});
  }

  struct TraceQuality {
    int points = 0;
    double coverage = 0;  // of the X range, 0 to 1
    double meanError = 0;
    double maxError = 0;
  };
  static TraceQuality Measure(const CMarqDoc& doc, const std::function<double(double)>& f) {
    TraceQuality q;
    const CDataSet& set = *doc.GetCurrentSet();
    q.points = set.GetSize();
    LONG left = 1 << 20, right = -(1 << 20);
    for (int i = 0; i < q.points; ++i) {
      const POINT p = doc.GetPointPixel(i);
      const double error = DistanceFromCurve(p, f);
      q.meanError += error / q.points;
      q.maxError = std::max(q.maxError, error);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    q.coverage = q.points ? (right - left) / 479.0 : 0;
    return q;
  }
};

const auto kSine = [](double x) { return std::sin(x); };
const auto kCosine = [](double x) { return std::cos(x); };

TEST_F(PlotDigitizingTest, OneClickTracesTheWholeSineInPngAndJpeg) {
  for (const char* picture : {"sine.png", "sine.jpg"}) {
    // Clicked 3 pixels above the curve where it rises. (Where it falls, the backward pass,
    // which starts against the forward pass's last step, up and to the right at the end,
    // leaves the curve at once: only the part right of the click is traced.)
    for (const double x : {1.0, 5.5}) {
      CMarqDoc doc;
      Load(doc, picture, InkRule::kCurveColour);
      // The curve ends on the frame, which the user erases.
      MaskFrame(doc);
      ASSERT_TRUE(
          doc.TraceLine(static_cast<LONG>(PixelX(x)), static_cast<LONG>(PixelY(std::sin(x))) - 3));
      const TraceQuality q = Measure(doc, kSine);
      EXPECT_GE(q.coverage, 0.95) << picture << " from x = " << x;
      EXPECT_LE(q.meanError, 1.0) << picture << " from x = " << x;
      EXPECT_LE(q.maxError, 2.5) << picture << " from x = " << x;
    }
  }
}

TEST_F(PlotDigitizingTest, WithEveryColourAsInkTheTraceLeavesTheCurve) {
  // What the curve rule is for: the grid lines and the frame pull the plain trace away.
  CMarqDoc doc;
  Load(doc, "sine.png", InkRule::kAnyColour);
  ASSERT_TRUE(
      doc.TraceLine(static_cast<LONG>(PixelX(1)), static_cast<LONG>(PixelY(std::sin(1.0)))));
  EXPECT_GT(Measure(doc, kSine).maxError, 3.0);
}

TEST_F(PlotDigitizingTest, CrossingCurvesOfTwoColoursTraceSeparately) {
  struct Case {
    const char* name;
    double clickX;
    std::function<double(double)> curve;
    std::function<double(double)> other;
  };
  const Case cases[] = {{"sine", 1.6, kSine, kCosine}, {"cosine", 3.1, kCosine, kSine}};
  for (const Case& c : cases) {
    CMarqDoc doc;
    Load(doc, "crossing.png", InkRule::kCurveColour);
    MaskFrame(doc);
    ASSERT_TRUE(doc.TraceLine(static_cast<LONG>(PixelX(c.clickX)),
                              static_cast<LONG>(PixelY(c.curve(c.clickX)))));
    const TraceQuality q = Measure(doc, c.curve);
    EXPECT_GE(q.coverage, 0.95) << c.name;
    EXPECT_LE(q.maxError, 3.0) << c.name;
  }
}

TEST_F(PlotDigitizingTest, CentroidClicksOffAMarkerLandOnItsCentre) {
  // The markers sit at every 125th of 1000 samples over 0..2 pi. The one at sample 250
  // (x = pi / 2) lies on the grid line y = 1, which only the curve-colour rule leaves out; the
  // one at sample 375 has no grid line within the centroid's reach. Every colour as ink takes
  // the JPEG's halo around the marker too, and the snap cuts its mean offset toward zero: up
  // to 1.5 pixels off then.
  struct Case {
    int sample;
    InkRule rule;
    double within;
  };
  for (const Case& c :
       {Case{250, InkRule::kCurveColour, 1.0}, Case{375, InkRule::kCurveColour, 1.0},
        Case{375, InkRule::kAnyColour, 1.5}}) {
    CMarqDoc doc;
    Load(doc, "markers.jpg", c.rule);
    const double x = c.sample * kTwoPi / 999;
    const double cx = PixelX(x), cy = PixelY(std::sin(x));
    for (const POINT offset : {POINT{3, 0}, POINT{-3, 0}, POINT{0, 3}, POINT{0, -3}}) {
      POINT p{static_cast<LONG>(std::lround(cx)) + offset.x,
              static_cast<LONG>(std::lround(cy)) + offset.y};
      ASSERT_GT(doc.SnapToCentroid(p), 0);
      EXPECT_LE(std::hypot(p.x - cx, p.y - cy), c.within)
          << "marker " << c.sample << ", rule " << static_cast<int>(c.rule) << ", off " << offset.x
          << "," << offset.y;
    }
  }
}

}  // namespace
