// Precise tracing on plots from gnuplot and matplotlib (tests/fixtures/precise, with the script
// that made them and truth.txt, the plot area of each): one click takes the whole curve, once,
// on its own curve, with sub-pixel centres; the classic trace's figures are printed beside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/analysis/PreciseTrace.h"

namespace {

std::string PrecisePath(const std::string& name) {
  return std::string(VELLOR_PRECISE_FIXTURES "/") + name;
}

// One axis of a plot: value `low` on pixel centre `pixel0`, `high` on `pixel1`.
struct Axis {
  bool log = false;
  double low = 0, high = 1, pixel0 = 0, pixel1 = 1;
  double Scaled(double v) const { return log ? std::log10(v) : v; }
  double Pixel(double v) const {
    return pixel0 + (Scaled(v) - Scaled(low)) / (Scaled(high) - Scaled(low)) * (pixel1 - pixel0);
  }
  double Value(double pixel) const {
    const double s =
        Scaled(low) + (pixel - pixel0) / (pixel1 - pixel0) * (Scaled(high) - Scaled(low));
    return log ? std::pow(10.0, s) : s;
  }
};

struct Plot {
  Axis x, y;
};

std::map<std::string, Plot> ReadTruth() {
  std::map<std::string, Plot> plots;
  std::ifstream in(PrecisePath("truth.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    Plot p;
    words >> name >> p.x.log >> p.x.low >> p.x.high >> p.x.pixel0 >> p.x.pixel1 >> p.y.log >>
        p.y.low >> p.y.high >> p.y.pixel0 >> p.y.pixel1;
    if (words) plots[name] = p;
  }
  return plots;
}

using Function = std::function<double(double)>;

// A curve as drawn: a polyline of pixel centres, inside the plot area, left to right.
class DrawnCurve {
 public:
  DrawnCurve(const Plot& plot, const Function& f) {
    const double top = std::min(plot.y.pixel0, plot.y.pixel1);
    const double bottom = std::max(plot.y.pixel0, plot.y.pixel1);
    for (int i = 0; i <= 4000; ++i) {
      const double px = plot.x.pixel0 + (plot.x.pixel1 - plot.x.pixel0) * i / 4000;
      const double py = plot.y.Pixel(f(plot.x.Value(px)));
      if (py >= top && py <= bottom) m_points.push_back(SubPixel{px, py});
    }
  }
  double Left() const { return m_points.front().x; }
  double Right() const { return m_points.back().x; }
  // Distances beyond 10 pixels are not told apart.
  double Distance(SubPixel p) const {
    double best = 10;
    const auto from = std::lower_bound(m_points.begin(), m_points.end(), p.x - 10,
                                       [](SubPixel a, double x) { return a.x < x; });
    for (auto it = from; it + 1 < m_points.end() && it->x <= p.x + 10; ++it) {
      const SubPixel a = *it, b = *(it + 1);
      const double lx = b.x - a.x, ly = b.y - a.y;
      const double t =
          std::clamp(((p.x - a.x) * lx + (p.y - a.y) * ly) / (lx * lx + ly * ly), 0.0, 1.0);
      best = std::min(best, std::hypot(a.x + lx * t - p.x, a.y + ly * t - p.y));
    }
    return best;
  }
  SubPixel At(double share) const {
    return m_points[static_cast<size_t>(share * (m_points.size() - 1))];
  }

 private:
  std::vector<SubPixel> m_points;
};

struct Quality {
  int points = 0;
  double onCurve = 0;    // share of the points within 3 pixels of their own curve
  double coverage = 0;   // share of the curve's X range between neighbouring on-curve points
  int onOther = 0;       // points within 3 pixels of another curve and not of their own
  double backtrack = 0;  // pixels of X walked more than once
  double meanError = 0;  // of the on-curve points
};

constexpr double kOnCurve = 3;

class PreciseTraceTest : public DocumentTest {
 protected:
  void Load(CMarqDoc& doc, const std::string& picture, InkRule rule) {
    ASSERT_TRUE(doc.LoadBitmapFile(PrecisePath(picture).c_str())) << picture;
    const Plot& plot = PlotOf(picture);
    // Reference pixels on whole pixels, with the values the plot has there.
    AxisCalibration& c = doc.m_calibration;
    const LONG left = std::lround(plot.x.pixel0), right = std::lround(plot.x.pixel1);
    const LONG bottom = std::lround(plot.y.pixel0), top = std::lround(plot.y.pixel1);
    c.m_logX = plot.x.log;
    c.m_logY = plot.y.log;
    c.m_originPixel = POINT{left, bottom};
    c.m_xLimitPixel = POINT{right, bottom};
    c.m_yLimitPixel = POINT{left, top};
    c.m_originX = plot.x.Value(left);
    c.m_originY = plot.y.Value(bottom);
    c.m_xLimitValue = plot.x.Value(right);
    c.m_yLimitValue = plot.y.Value(top);
    c.ComputeAxisDirections();
    ASSERT_TRUE(doc.EnsureAnalysisMaps());
    doc.SetInkRule(rule);
  }
  // A JPEG has the plot of the PNG it was made from.
  static const Plot& PlotOf(const std::string& picture) {
    static const std::map<std::string, Plot> truth = ReadTruth();
    return truth.at(picture.substr(0, picture.rfind('.')) + ".png");
  }
  // Where a point's values lie in the picture, between pixel centres.
  static SubPixel PixelOf(const Plot& plot, const DataPoint& p) {
    return SubPixel{plot.x.Pixel(p.m_valueX), plot.y.Pixel(p.m_valueY)};
  }
  static Quality Measure(const CDataSet& set, const Plot& plot, const DrawnCurve& own,
                         const std::vector<DrawnCurve>& others) {
    Quality q;
    q.points = set.GetSize();
    int on = 0;
    double covered = 0, walked = 0, low = 1e9, high = -1e9;
    SubPixel previous{};
    bool previousOn = false;
    for (int i = 0; i < q.points; ++i) {
      const SubPixel p = PixelOf(plot, set.GetAt(i));
      const double d = own.Distance(p);
      const bool isOn = d <= kOnCurve;
      if (isOn) {
        ++on;
        q.meanError += d;
      } else {
        for (const DrawnCurve& other : others) q.onOther += other.Distance(p) <= kOnCurve;
      }
      if (i > 0) {
        walked += std::fabs(p.x - previous.x);
        if (isOn && previousOn && std::fabs(p.x - previous.x) <= kPreciseGap + kPreciseSpacing)
          covered += std::fabs(p.x - previous.x);
      }
      low = std::min(low, p.x);
      high = std::max(high, p.x);
      previous = p;
      previousOn = isOn;
    }
    if (q.points == 0) return q;
    q.onCurve = static_cast<double>(on) / q.points;
    q.meanError = on ? q.meanError / on : 0;
    q.coverage = covered / (own.Right() - own.Left());
    q.backtrack = walked - (high - low);
    return q;
  }
};

struct Case {
  std::string picture;
  InkRule rule;
  std::vector<Function> curves;
  double meanError;  // the goal for the picture's coder
};

const Function kSine = [](double x) { return std::sin(x); };
const Function kCosine = [](double x) { return 0.8 * std::cos(0.7 * x); };
const Function kFalling = [](double x) { return 1.2 - 0.24 * x; };
const Function kExp = [](double x) { return std::exp(x); };
const Function kInverse = [](double x) { return 0.5 / x; };
const Function kPower = [](double x) { return 0.01 * std::pow(x, 0.8); };

std::vector<Case> Cases() {
  const InkRule curve = InkRule::kCurveColour, any = InkRule::kAnyColour;
  std::vector<Case> cases;
  for (const char* maker : {"g-", "m-"}) {
    const std::string m = maker;
    auto add = [&](const std::string& name, InkRule rule, std::vector<Function> curves,
                   double error) {
      cases.push_back(Case{m + name, rule, std::move(curves), error});
    };
    add("black.png", curve, {kSine, kCosine}, 0.25);
    add("black.jpg", curve, {kSine, kCosine}, 0.4);
    add("dashed.png", curve, {kSine, kFalling}, 0.25);
    add("logy.png", curve, {kExp}, 0.25);
    add("loglog.png", curve, {kInverse, kPower}, 0.25);
    add("nogrid.png", any, {kSine, kCosine}, 0.25);
  }
  return cases;
}

TEST_F(PreciseTraceTest, OneClickAnywhereTakesTheWholeCurveOnceOnItsOwnCurve) {
  for (const Case& c : Cases()) {
    const Plot& plot = PlotOf(c.picture);
    std::vector<DrawnCurve> drawn;
    for (const Function& f : c.curves) drawn.emplace_back(plot, f);
    for (size_t k = 0; k < drawn.size(); ++k) {
      std::vector<DrawnCurve> others;
      for (size_t j = 0; j < drawn.size(); ++j)
        if (j != k) others.push_back(drawn[j]);
      // The click at 30 %, where a dash gap lies beside a speck of gnuplot's dotted grid.
      Quality worst[2], thirty[2];
      for (int precise = 1; precise >= 0; --precise) {
        Quality& w = worst[precise];
        w.onCurve = w.coverage = 1;
        for (const double share : {0.1, 0.3, 0.5, 0.7, 0.9}) {
          CMarqDoc doc;
          Load(doc, c.picture, c.rule);
          doc.SetPreciseTracing(precise);
          const SubPixel at = drawn[k].At(share);
          const std::string where =
              c.picture + " curve " + std::to_string(k) + " clicked at " + std::to_string(share);
          ASSERT_TRUE(doc.TraceLine(std::lround(at.x), std::lround(at.y))) << where;
          const Quality q = Measure(*doc.GetCurrentSet(), plot, drawn[k], others);
          w.onCurve = std::min(w.onCurve, q.onCurve);
          w.coverage = std::min(w.coverage, q.coverage);
          w.onOther = std::max(w.onOther, q.onOther);
          w.backtrack = std::max(w.backtrack, q.backtrack);
          w.meanError = std::max(w.meanError, q.meanError);
          w.points = std::max(w.points, q.points);
          if (share == 0.3) thirty[precise] = q;
          if (!precise) continue;
          EXPECT_LE(q.meanError, c.meanError) << where;
          EXPECT_GE(q.onCurve, 0.98) << where;
          EXPECT_GE(q.coverage, 0.98) << where;
          EXPECT_EQ(q.onOther, 0) << where;
          EXPECT_LE(q.backtrack, 1.0) << where;
        }
      }
      auto print = [&](const char* which, const Quality(&q)[2]) {
        std::printf(
            "%-14s curve %zu  %-18s precise: on %5.1f %% cover %5.1f %% other %d back %5.1f px "
            "error %.2f px | classic: on %5.1f %% cover %5.1f %% other %d back %6.1f px error "
            "%.2f px\n",
            c.picture.c_str(), k, which, 100 * q[1].onCurve, 100 * q[1].coverage, q[1].onOther,
            q[1].backtrack, q[1].meanError, 100 * q[0].onCurve, 100 * q[0].coverage, q[0].onOther,
            q[0].backtrack, q[0].meanError);
      };
      print("worst of 5 clicks", worst);
      print("clicked at 30 %", thirty);
    }
  }
}

}  // namespace

namespace {

TEST_F(PreciseTraceTest, AClickIntoADashGapTakesTheDashsColoursOnlyWhenPrecise) {
  // g-dashed.png at x = 3 on the dashed line: a dash ends at (219, 167), 5 pixels left, and a
  // speck of the dotted grid line lies 2 pixels above. The classic rule keeps the speck's grey.
  CMarqDoc doc;
  Load(doc, "g-dashed.png", InkRule::kCurveColour);
  const POINT click{224, 170}, dash{219, 167}, speck{225, 168};
  const BYTE black = doc.m_colorMap->Cell(dash.x, dash.y);
  const BYTE grey = doc.m_colorMap->Cell(speck.x, speck.y);
  EXPECT_FALSE(doc.InkForClick(click)[black]);
  EXPECT_TRUE(doc.InkForClick(click)[grey]);
  doc.SetPreciseTracing(TRUE);
  EXPECT_TRUE(doc.InkForClick(click)[black]);
  EXPECT_FALSE(doc.InkForClick(click)[grey]);
}

TEST_F(PreciseTraceTest, UndoRegionAndModifiedFlagTreatThePreciseTraceAsOne) {
  CMarqDoc doc;
  Load(doc, "m-logy.png", InkRule::kCurveColour);
  doc.SetPreciseTracing(TRUE);
  const Plot& plot = PlotOf("m-logy.png");
  const LONG x = std::lround(plot.x.Pixel(2)), y = std::lround(plot.y.Pixel(std::exp(2.0)));
  doc.SetModifiedFlag(FALSE);
  ASSERT_TRUE(doc.TraceLine(x, y));
  const int all = doc.GetCurrentSet()->GetSize();
  ASSERT_GT(all, 20);
  EXPECT_TRUE(doc.IsModified());
  // The stored pixel is the nearest whole one; the values keep the fraction.
  int between = 0;
  for (int i = 0; i < all; ++i) {
    const DataPoint& p = doc.GetCurrentSet()->GetAt(i);
    double px = 0, py = 0;
    ASSERT_TRUE(doc.m_calibration.PlotToSubPixel(p.m_valueX, p.m_valueY, px, py));
    EXPECT_EQ(p.m_pixelX, std::lround(px));
    EXPECT_EQ(p.m_pixelY, std::lround(py));
    between += std::fabs(px - std::round(px)) > 0.05 || std::fabs(py - std::round(py)) > 0.05;
    if (i > 0) {
      EXPECT_GT(p.m_valueX, doc.GetCurrentSet()->GetAt(i - 1).m_valueX);
    }
  }
  EXPECT_GT(between, all / 2);
  doc.OnEditUndo();
  EXPECT_EQ(doc.GetCurrentSet()->GetSize(), 0);

  CRegionOfInterest region;
  region.m_minX = 1;
  region.m_maxX = 3;
  region.m_minY = 0.1;
  region.m_maxY = 1000;
  region.m_enabled = TRUE;
  doc.SetRegionOfInterest(region);
  ASSERT_TRUE(doc.TraceLine(x, y));
  const CDataSet& set = *doc.GetCurrentSet();
  EXPECT_GT(set.GetSize(), 5);
  EXPECT_LT(set.GetSize(), all / 2);
  for (int i = 0; i < set.GetSize(); ++i) {
    EXPECT_GE(set.GetAt(i).m_valueX, 1);
    EXPECT_LE(set.GetAt(i).m_valueX, 3);
  }
  // A trace the region refuses entirely adds nothing and leaves the flag alone.
  region.m_minX = 4.99;
  region.m_maxX = 5;
  doc.SetRegionOfInterest(region);
  doc.SetModifiedFlag(FALSE);
  const int before = set.GetSize();
  ASSERT_TRUE(
      doc.TraceLine(std::lround(plot.x.Pixel(0.5)), std::lround(plot.y.Pixel(std::exp(0.5)))));
  EXPECT_EQ(set.GetSize(), before);
  EXPECT_FALSE(doc.IsModified());
  // No ink within reach of the click: nothing.
  EXPECT_FALSE(doc.TraceLine(std::lround(plot.x.Pixel(4.5)), std::lround(plot.y.Pixel(2))));
}

TEST_F(PreciseTraceTest, CentroidClicksOffAMarkerLandOnOnePointNearItsCentre) {
  // From every side a click lands on the same point. gnuplot's filled circles sit up to half a
  // pixel off their plotted points, matplotlib's scatter markers are snapped to whole pixels and
  // its grid lines are drawn over them: the snap lies within 0.65 and 1.15 pixels of the points.
  for (const char* picture : {"g-markers.png", "g-markers.jpg", "m-markers.png", "m-markers.jpg"}) {
    const double within = picture[0] == 'g' ? 0.65 : 1.15;
    const Plot& plot = PlotOf(picture);
    double worst[2] = {0, 0}, spread = 0;
    for (int precise = 1; precise >= 0; --precise) {
      CMarqDoc doc;
      Load(doc, picture, InkRule::kCurveColour);
      doc.SetPreciseTracing(precise);
      for (int k = 1; k <= 9; ++k) {
        const SubPixel centre{plot.x.Pixel(k), plot.y.Pixel(std::sin(k))};
        std::vector<SubPixel> snapped;
        for (const POINT off : {POINT{3, 0}, POINT{-3, 0}, POINT{0, 3}, POINT{0, -3}}) {
          const int before = doc.GetCurrentSet()->GetSize();
          ASSERT_TRUE(doc.DigitizePoint(std::lround(centre.x) + off.x,
                                        std::lround(centre.y) + off.y, TRUE));
          const SubPixel at = PixelOf(plot, doc.GetCurrentSet()->GetAt(before));
          worst[precise] = std::max(worst[precise], std::hypot(at.x - centre.x, at.y - centre.y));
          snapped.push_back(at);
        }
        for (const SubPixel& a : snapped)
          for (const SubPixel& b : snapped)
            if (precise) spread = std::max(spread, std::hypot(a.x - b.x, a.y - b.y));
      }
    }
    EXPECT_LE(spread, 0.15) << picture;
    EXPECT_LE(worst[1], within) << picture;
    std::printf(
        "%-14s centroid, farthest from a marker's point: precise %.2f px (spread %.2f), "
        "classic %.2f px\n",
        picture, worst[1], spread, worst[0]);
  }
}

TEST_F(PreciseTraceTest, AutoAtXTakesTheCurvesCentreBetweenPixels) {
  for (const char* picture : {"g-logy.png", "m-logy.png"}) {
    const Plot& plot = PlotOf(picture);
    double worst[2] = {0, 0};
    for (int precise = 1; precise >= 0; --precise) {
      CMarqDoc doc;
      Load(doc, picture, InkRule::kCurveColour);
      doc.SetPreciseTracing(precise);
      for (const double x : {0.5, 1.5, 2.5, 3.5, 4.5}) {
        const int before = doc.GetCurrentSet()->GetSize();
        ASSERT_TRUE(doc.AutoDigitizeAtX(x));
        ASSERT_EQ(doc.GetCurrentSet()->GetSize(), before + 1) << picture << " at " << x;
        const DataPoint& p = doc.GetCurrentSet()->GetAt(before);
        const double miss =
            std::fabs(plot.y.Pixel(p.m_valueY) - plot.y.Pixel(std::exp(p.m_valueX)));
        worst[precise] = std::max(worst[precise], miss);
        if (precise) {
          EXPECT_LE(miss, 0.25) << picture << " at " << x;
        }
      }
    }
    std::printf("%-14s auto-x, farthest from the curve: precise %.2f px, classic %.2f px\n",
                picture, worst[1], worst[0]);
  }
}

}  // namespace

namespace {

TEST_F(PreciseTraceTest, CalibrationClicksNearALineCrossingMoveOntoIt) {
  // g-black.png: the frame's corner at (80, 407), the tick of x = 2 on the bottom line at 176.
  struct Case {
    POINT click;
    BOOL moved;
    POINT to;
  };
  const Case cases[] = {
      {{82, 405}, TRUE, {80, 407}},    {{77, 409}, TRUE, {80, 407}},
      {{178, 404}, TRUE, {176, 407}},  {{174, 409}, TRUE, {176, 407}},
      {{81, 317}, FALSE, {81, 317}},    // on the frame's left line, no other line near
      {{300, 150}, FALSE, {300, 150}},  // paper
  };
  for (const BOOL precise : {TRUE, FALSE}) {
    CMarqDoc doc;
    ASSERT_TRUE(doc.LoadBitmapFile(PrecisePath("g-black.png").c_str()));
    doc.SetPreciseTracing(precise);
    for (const Case& c : cases) {
      POINT p = c.click;
      EXPECT_EQ(doc.SnapCalibrationClick(p), precise && c.moved) << c.click.x << "," << c.click.y;
      const POINT want = precise ? c.to : c.click;
      EXPECT_EQ(p.x, want.x) << c.click.x << "," << c.click.y;
      EXPECT_EQ(p.y, want.y) << c.click.x << "," << c.click.y;
    }
  }
}

}  // namespace
