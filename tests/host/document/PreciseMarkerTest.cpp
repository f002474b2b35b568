// Centroid clicks on circle markers whose centres are known exactly: the test draws them itself,
// anti-aliased by their area over each pixel, at fractional centres, on a true-colour picture
// that the document reduces for its colour map like any other.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/host/document/DocumentTestSupport.h"

namespace {

struct Rgb {
  double r, g, b;
};

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{210, 30, 40}, kBlue{30, 60, 200},
    kGrid{176, 176, 176};

struct Marker {
  const char* what;
  double x, y;    // the centre, between pixel centres ((0, 0) is the top-left pixel's)
  double radius;  // to the middle of an open ring's stroke
  double stroke;  // 0 for a filled disc
  Rgb colour;
  double gridY;  // the middle row of a 1-pixel grey grid line drawn under it, or -1
};

const Marker kMarkers[] = {
    {"filled black r 4", 30.3, 30.7, 4, 0, kBlack, -1},
    {"filled black r 6.5", 70.55, 28.2, 6.5, 0, kBlack, -1},
    {"open black r 5", 110.8, 31.4, 5, 1.5, kBlack, -1},
    {"filled red r 4", 150.15, 30.45, 4, 0, kRed, -1},
    {"open blue r 6.5", 30.6, 80.35, 6.5, 1.2, kBlue, -1},
    {"filled black r 5 on a grid line", 90.35, 80.6, 5, 0, kBlack, 81.9},
    {"open black r 5.5 on a grid line", 150.7, 79.8, 5.5, 1.3, kBlack, 77.4},
};

constexpr int kWidth = 180, kHeight = 110;
// How far a grid line runs to each side of its marker: clear of the others.
constexpr int kGridReach = 20;
// Samples per pixel side for the area a shape covers.
constexpr int kSamples = 16;

// The share of pixel (px, py) that `inside` covers.
template <typename Inside>
double Coverage(int px, int py, Inside inside) {
  int in = 0;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i)
      in += inside(px - 0.5 + (i + 0.5) / kSamples, py - 0.5 + (j + 0.5) / kSamples);
  return static_cast<double>(in) / (kSamples * kSamples);
}

Rgb Over(const Rgb& under, const Rgb& ink, double share) {
  return {under.r + (ink.r - under.r) * share, under.g + (ink.g - under.g) * share,
          under.b + (ink.b - under.b) * share};
}

// The picture, as 24-bit DIB bytes, and its colours before rounding.
struct Drawing {
  std::vector<Rgb> pixels = std::vector<Rgb>(kWidth * kHeight, kWhite);
  Rgb& At(int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; }

  void Draw(const Marker& m) {
    if (m.gridY >= 0)
      for (int y = 0; y < kHeight; ++y)
        for (int x = static_cast<int>(m.x) - kGridReach; x <= static_cast<int>(m.x) + kGridReach;
             ++x) {
          const double share =
              Coverage(x, y, [&](double, double sy) { return std::fabs(sy - m.gridY) <= 0.5; });
          At(x, y) = Over(At(x, y), kGrid, share);
        }
    const int reach = static_cast<int>(m.radius + m.stroke + 2);
    for (int y = static_cast<int>(m.y) - reach; y <= static_cast<int>(m.y) + reach; ++y)
      for (int x = static_cast<int>(m.x) - reach; x <= static_cast<int>(m.x) + reach; ++x) {
        const double share = Coverage(x, y, [&](double sx, double sy) {
          const double d = std::hypot(sx - m.x, sy - m.y);
          return m.stroke > 0 ? std::fabs(d - m.radius) <= m.stroke / 2 : d <= m.radius;
        });
        At(x, y) = Over(At(x, y), m.colour, share);
      }
  }
  Bytes Dib() {
    TestDib dib;
    dib.width = kWidth;
    dib.height = kHeight;
    dib.bitCount = 24;
    dib.ZeroBits();
    auto byte = [](double v) { return static_cast<BYTE>(std::lround(std::clamp(v, 0.0, 255.0))); };
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        dib.SetColor(x, y, byte(At(x, y).r), byte(At(x, y).g), byte(At(x, y).b));
    return dib.Bytes();
  }
  // What weighting by the picture's own colours could give at best: the centre of the colours'
  // distance from the paper over the marker's square.
  SubPixel OwnColourCentre(const Marker& m) {
    const int reach = static_cast<int>(m.radius + m.stroke + 2);
    double sw = 0, sx = 0, sy = 0;
    for (int y = static_cast<int>(m.y) - reach; y <= static_cast<int>(m.y) + reach; ++y)
      for (int x = static_cast<int>(m.x) - reach; x <= static_cast<int>(m.x) + reach; ++x) {
        const Rgb& c = At(x, y);
        const double w = std::hypot(std::hypot(c.r - 255, c.g - 255), c.b - 255);
        sw += w;
        sx += w * x;
        sy += w * y;
      }
    return SubPixel{sx / sw, sy / sw};
  }
};

class PreciseMarkerTest : public DocumentTest {
 protected:
  // One unit a pixel, Y up, the origin on the bottom-left pixel.
  static void Calibrate(CMarqDoc& doc) {
    AxisCalibration& c = doc.m_calibration;
    c.m_originPixel = {0, kHeight - 1};
    c.m_xLimitPixel = {kWidth - 1, kHeight - 1};
    c.m_yLimitPixel = {0, 0};
    c.m_xLimitValue = kWidth - 1;
    c.m_yLimitValue = kHeight - 1;
    c.ComputeAxisDirections();
  }
};

TEST_F(PreciseMarkerTest, ACentroidClickThreePixelsOffLandsWithinAQuarterPixelOfTheCentre) {
  Drawing drawing;
  for (const Marker& m : kMarkers) drawing.Draw(m);
  const Bytes dib = drawing.Dib();
  const POINT offsets[] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}};
  for (const InkRule rule : {InkRule::kCurveColour, InkRule::kAnyColour}) {
    const char* ruleName = rule == InkRule::kCurveColour ? "curve colour" : "any colour";
    // The farthest of the clicks per marker; classic only where it can map the picture.
    std::vector<double> farthest[2];
    for (const BOOL precise : {TRUE, FALSE}) {
      CMarqDoc doc;
      doc.SetInkRule(rule);
      doc.SetPreciseTracing(precise);
      TakePicture(doc, dib);
      Calibrate(doc);
      if (!doc.UsesInkColours()) continue;
      ASSERT_TRUE(doc.EnsureAnalysisMaps());
      for (const Marker& m : kMarkers) {
        farthest[precise].push_back(0);
        // The any-colour rule takes the grid line as the marker's ink.
        if (rule == InkRule::kAnyColour && m.gridY >= 0) continue;
        for (const POINT off : offsets) {
          const int before = doc.GetCurrentSet()->GetSize();
          const LONG x = std::lround(m.x) + off.x, y = std::lround(m.y) + off.y;
          ASSERT_TRUE(doc.DigitizePoint(x, y, TRUE)) << m.what;
          const DataPoint& p = doc.GetCurrentSet()->GetAt(before);
          double px = 0, py = 0;
          ASSERT_TRUE(doc.m_calibration.PlotToSubPixel(p.m_valueX, p.m_valueY, px, py));
          const double miss = std::hypot(px - m.x, py - m.y);
          farthest[precise].back() = std::max(farthest[precise].back(), miss);
          if (precise) {
            EXPECT_LE(miss, 0.25) << m.what << ", " << ruleName << ", clicked " << off.x << ","
                                  << off.y << " off: at " << px << "," << py;
          }
        }
      }
    }
    for (size_t k = 0; k < std::size(kMarkers); ++k) {
      const Marker& m = kMarkers[k];
      if (rule == InkRule::kAnyColour && m.gridY >= 0) continue;
      const SubPixel own = drawing.OwnColourCentre(m);
      std::printf("%-32s %-12s farthest of 8 clicks: precise %.3f px, classic ", m.what, ruleName,
                  farthest[1][k]);
      if (farthest[0].empty())
        std::printf("no map");
      else
        std::printf("%.3f px", farthest[0][k]);
      std::printf("; weighed by its own colours %.3f px\n", std::hypot(own.x - m.x, own.y - m.y));
    }
  }
}

}  // namespace
