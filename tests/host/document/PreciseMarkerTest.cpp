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
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        dib.SetColor(x, y, Byte(At(x, y).r), Byte(At(x, y).g), Byte(At(x, y).b));
    return dib.Bytes();
  }
  // An 8-bit picture of the exact colours, when there are at most 256 of them: the colour map
  // then weighs every pixel by its own colour instead of the reduction's.
  Bytes ExactColourDib() {
    TestDib dib;
    dib.width = kWidth;
    dib.height = kHeight;
    dib.ZeroBits();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const RGBQUAD c{Byte(At(x, y).b), Byte(At(x, y).g), Byte(At(x, y).r), 0};
        auto same = [&](const RGBQUAD& e) {
          return e.rgbRed == c.rgbRed && e.rgbGreen == c.rgbGreen && e.rgbBlue == c.rgbBlue;
        };
        auto entry = std::find_if(dib.colors.begin(), dib.colors.end(), same);
        if (entry == dib.colors.end()) {
          if (dib.colors.size() == 256) return {};
          dib.colors.push_back(c);
          entry = dib.colors.end() - 1;
        }
        dib.SetIndex(x, y, static_cast<BYTE>(entry - dib.colors.begin()));
      }
    dib.colorsUsed = static_cast<uint32_t>(dib.colors.size());
    return dib.Bytes();
  }
  static BYTE Byte(double v) { return static_cast<BYTE>(std::lround(std::clamp(v, 0.0, 255.0))); }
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
  const Bytes trueColour = drawing.Dib();
  for (const InkRule rule : {InkRule::kCurveColour, InkRule::kAnyColour}) {
    const char* ruleName = rule == InkRule::kCurveColour ? "curve colour" : "any colour";
    // The farthest of 8 clicks per marker, or -1 where the picture cannot be mapped.
    auto farthest = [&](const Bytes& picture, const Marker& m, BOOL precise) {
      CMarqDoc doc;
      doc.SetInkRule(rule);
      doc.SetPreciseTracing(precise);
      TakePicture(doc, picture);
      Calibrate(doc);
      double worst = -1;
      if (picture.empty() || !doc.EnsureAnalysisMaps()) return worst;
      const POINT offsets[] = {{3, 0}, {-3, 0}, {0, 3},  {0, -3},
                               {2, 2}, {-2, 2}, {2, -2}, {-2, -2}};
      for (const POINT off : offsets) {
        const int before = doc.GetCurrentSet()->GetSize();
        const LONG x = std::lround(m.x) + off.x, y = std::lround(m.y) + off.y;
        EXPECT_TRUE(doc.DigitizePoint(x, y, TRUE)) << m.what;
        if (doc.GetCurrentSet()->GetSize() != before + 1) return 1e9;
        const DataPoint& p = doc.GetCurrentSet()->GetAt(before);
        double px = 0, py = 0;
        EXPECT_TRUE(doc.m_calibration.PlotToSubPixel(p.m_valueX, p.m_valueY, px, py));
        const double miss = std::hypot(px - m.x, py - m.y);
        worst = std::max(worst, miss);
        if (precise) {
          EXPECT_LE(miss, 0.25) << m.what << ", " << ruleName << ", clicked " << off.x << ","
                                << off.y << " off: at " << px << "," << py;
        }
      }
      return worst;
    };
    for (const Marker& m : kMarkers) {
      // The any-colour rule takes the grid line as the marker's ink.
      if (rule == InkRule::kAnyColour && m.gridY >= 0) continue;
      // What the reduction costs: the marker alone in its exact colours. A light grid line is
      // paper after the reduction but not before, and a click on it is a click on that line.
      Drawing alone;
      alone.Draw(m);
      const double exact = m.gridY < 0 ? farthest(alone.ExactColourDib(), m, TRUE) : -1;
      auto figure = [](double v, const char* none) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f px", v);
        return v < 0 ? std::string(none) : std::string(text);
      };
      std::printf("%-32s %-12s farthest of 8 clicks: precise %s (exact colours %s), classic %s\n",
                  m.what, ruleName, figure(farthest(trueColour, m, TRUE), "").c_str(),
                  figure(exact, "not measured").c_str(),
                  figure(farthest(trueColour, m, FALSE), "no map").c_str());
    }
  }
}

}  // namespace
