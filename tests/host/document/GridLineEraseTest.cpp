// Erase Grid Lines on plots from two plotting programs (tests/fixtures/gridlines, made by its
// make-gridlines script): each picture comes with a label picture telling which pixels belong
// to the lines (frame, axes, grid, ticks), to which curve, or to neither (text).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/analysis/InkRule.h"
#include "vellor/raster/PictureDecoder.h"

namespace {

constexpr BYTE kLine = 1;
constexpr BYTE kFirstCurve = 10;

std::string FixturePath(const std::string& name) {
  return std::string(VELLOR_GRIDLINE_FIXTURES "/") + name;
}

struct Click {
  int curve;
  POINT pixel;
};

struct PlotCase {
  std::string name;
  std::string picture;
  std::string labels;
  POINT calibration[3] = {};  // origin, X limit, Y limit
  std::vector<Click> clicks;
  std::map<int, std::vector<std::pair<double, double>>> paths;  // each curve, sampled
  std::vector<std::pair<double, double>> markers;
};

std::vector<PlotCase> ReadTruth() {
  std::vector<PlotCase> cases;
  std::ifstream in(FixturePath("truth.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (kind == "case") {
      PlotCase c;
      c.name = name;
      words >> c.picture >> c.labels;
      cases.push_back(c);
      continue;
    }
    if (cases.empty() || cases.back().name != name) continue;
    PlotCase& c = cases.back();
    if (kind == "calib") {
      for (POINT& p : c.calibration) words >> p.x >> p.y;
    } else if (kind == "click") {
      Click click{};
      words >> click.curve >> click.pixel.x >> click.pixel.y;
      c.clicks.push_back(click);
    } else if (kind == "path") {
      int curve = 0;
      words >> curve;
      std::string point;
      while (words >> point) {
        double x = 0, y = 0;
        if (std::sscanf(point.c_str(), "%lf,%lf", &x, &y) == 2) c.paths[curve].emplace_back(x, y);
      }
    } else if (kind == "marker") {
      double x = 0, y = 0;
      words >> x >> y;
      c.markers.emplace_back(x, y);
    }
  }
  return cases;
}

const PlotCase& Case(const std::vector<PlotCase>& cases, const std::string& name) {
  for (const PlotCase& c : cases)
    if (c.name == name) return c;
  ADD_FAILURE() << "no case " << name;
  return cases.front();
}

struct Labels {
  LONG width = 0;
  LONG height = 0;
  std::vector<BYTE> cells;
  BYTE At(LONG x, LONG y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : cells[y * width + x];
  }
};

Labels ReadLabels(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  DecodedPicture picture;
  Labels labels;
  if (DecodePicture(PictureFormat::kPng, bytes.data(), bytes.size(), picture) !=
      DecodeVerdict::kDecoded)
    return labels;
  labels.width = static_cast<LONG>(picture.width);
  labels.height = static_cast<LONG>(picture.height);
  for (uint32_t y = 0; y < picture.height; ++y)
    for (uint32_t x = 0; x < picture.width; ++x) labels.cells.push_back(picture.Row(y)[3 * x]);
  return labels;
}

struct EraseFigures {
  int64_t lines = 0, linesErased = 0;
  // Line pixels beside a curve pixel: the label goes to the darker part, so a curve's
  // anti-aliased edge over a line counts as line there.
  int64_t linesBesideCurve = 0, linesBesideCurveErased = 0;
  int64_t curves = 0, curvesErased = 0;
  int64_t others = 0, othersErased = 0;
  int64_t erased = 0;
  int longestBreak = 0;  // the largest extent of erased curve pixels touching each other
  double LineShare() const { return lines ? double(linesErased) / lines : 1.0; }
  double LineShareApartFromCurves() const {
    const int64_t apart = lines - linesBesideCurve;
    return apart ? double(linesErased - linesBesideCurveErased) / apart : 1.0;
  }
  double CurveShare() const { return curves ? double(curvesErased) / curves : 0.0; }
};

// The extent (largest side of the bounding box) of each 8-connected group of erased pixels of
// the same curve.
int LongestBreak(const Labels& labels, const std::vector<bool>& erasedCurve) {
  std::vector<bool> seen(erasedCurve.size(), false);
  int longest = 0;
  for (size_t start = 0; start < erasedCurve.size(); ++start) {
    if (!erasedCurve[start] || seen[start]) continue;
    std::vector<size_t> stack{start};
    seen[start] = true;
    LONG x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      const LONG x = static_cast<LONG>(i % labels.width), y = static_cast<LONG>(i / labels.width);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      for (LONG dy = -1; dy <= 1; ++dy)
        for (LONG dx = -1; dx <= 1; ++dx) {
          const LONG nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= labels.width || ny >= labels.height) continue;
          const size_t j = static_cast<size_t>(ny) * labels.width + nx;
          if (erasedCurve[j] && !seen[j] && labels.cells[j] == labels.cells[i]) {
            seen[j] = true;
            stack.push_back(j);
          }
        }
    }
    longest = std::max<int>(longest, std::max(x1 - x0, y1 - y0) + 1);
  }
  return longest;
}

class GridLineEraseTest : public DocumentTest {
 protected:
  static void SetUpTestSuite() { s_cases = ReadTruth(); }

  void Load(CMarqDoc& doc, const PlotCase& c) {
    ASSERT_TRUE(doc.LoadBitmapFile(FixturePath(c.picture).c_str())) << c.picture;
    AxisCalibration& k = doc.m_calibration;
    k.m_originPixel = c.calibration[0];
    k.m_xLimitPixel = c.calibration[1];
    k.m_yLimitPixel = c.calibration[2];
    k.m_originX = 0;
    k.m_originY = 0;
    k.m_xLimitValue = 1;
    k.m_yLimitValue = 1;
    k.ComputeAxisDirections();
    ASSERT_TRUE(doc.EnsureAnalysisMaps()) << c.picture;
    doc.SetInkRule(InkRule::kAnyColour);
  }

  static EraseFigures Measure(const CMarqDoc& doc, const Labels& labels,
                              const std::vector<POINT>& erased) {
    EraseFigures f;
    const CColorMap& map = *doc.m_colorMap;
    std::vector<bool> isErased(static_cast<size_t>(labels.width) * labels.height, false);
    for (const POINT& p : erased) isErased[static_cast<size_t>(p.y) * labels.width + p.x] = true;
    std::vector<bool> erasedCurve(isErased.size(), false);
    f.erased = static_cast<int64_t>(erased.size());
    for (LONG y = 0; y < labels.height; ++y) {
      for (LONG x = 0; x < labels.width; ++x) {
        if (map.Cell(x, y) == map.m_background) continue;
        const size_t i = static_cast<size_t>(y) * labels.width + x;
        const BYTE label = labels.At(x, y);
        if (label == kLine) {
          ++f.lines;
          f.linesErased += isErased[i];
          bool besideCurve = false;
          for (LONG dy = -1; dy <= 1; ++dy)
            for (LONG dx = -1; dx <= 1; ++dx)
              besideCurve |= labels.At(x + dx, y + dy) >= kFirstCurve;
          f.linesBesideCurve += besideCurve;
          f.linesBesideCurveErased += besideCurve && isErased[i];
        } else if (label >= kFirstCurve) {
          ++f.curves;
          f.curvesErased += isErased[i];
          erasedCurve[i] = isErased[i];
        } else {
          ++f.others;
          f.othersErased += isErased[i];
        }
      }
    }
    f.longestBreak = LongestBreak(labels, erasedCurve);
    return f;
  }

  static std::vector<PlotCase> s_cases;
};

std::vector<PlotCase> GridLineEraseTest::s_cases;

// The aim is 99 % of the lines, 0.5 % of the curves, no break over 2 pixels. Where a case
// falls short, its row holds what it reaches, so that a change for the worse shows: the line
// pixels kept are nearly all beside a curve (sine peaks lying in a grid line, crossings, curve
// ends on the frame), which the figure apart from those shows. A line pixel a curve's ink
// covers too must stay where the curve goes on across, so the aim holds in full for the line
// pixels no curve touches.
TEST_F(GridLineEraseTest, ErasesTheLinesAndKeepsTheCurves) {
  struct Expected {
    const char* name;
    double lines;   // least share of line pixels erased
    double curves;  // most share of curve pixels erased
    int longestBreak;
  };
  const Expected plots[] = {
      {"gp-solid", 0.983, 0.005, 2},    {"gp-dotted", 0.988, 0.005, 2},
      {"mpl-solid", 0.991, 0.005, 2},   {"mpl-solid-jpg", 0.985, 0.005, 2},
      {"mpl-rotated", 0.974, 0.005, 2}, {"mpl-log", 0.995, 0.005, 2},
      {"mpl-level", 0.997, 0.005, 2},   {"mpl-markers", 0.996, 0.005, 2},
  };
  for (const Expected& expected : plots) {
    const char* name = expected.name;
    const PlotCase& c = Case(s_cases, name);
    CMarqDoc doc;
    Load(doc, c);
    const Labels labels = ReadLabels(c.labels);
    ASSERT_EQ(labels.width, doc.m_bitmapWidth) << name;
    std::vector<POINT> erased;
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc.EraseGridLines(&erased)) << name;
    EXPECT_TRUE(doc.IsModified()) << name;
    const EraseFigures f = Measure(doc, labels, erased);
    std::printf(
        "%-14s lines %6.2f %% of %lld (%6.2f %% apart from the %lld beside a curve), curves "
        "%5.2f %% of %lld, longest break %d px, text %5.2f %% of %lld\n",
        name, 100 * f.LineShare(), static_cast<long long>(f.lines),
        100 * f.LineShareApartFromCurves(), static_cast<long long>(f.linesBesideCurve),
        100 * f.CurveShare(), static_cast<long long>(f.curves), f.longestBreak,
        f.others ? 100.0 * f.othersErased / f.others : 0.0, static_cast<long long>(f.others));
    EXPECT_GE(f.LineShare(), expected.lines) << name;
    EXPECT_GE(f.LineShareApartFromCurves(), 0.99) << name;
    EXPECT_LE(f.CurveShare(), expected.curves) << name;
    EXPECT_LE(f.longestBreak, expected.longestBreak) << name;
    // What was erased is in the mask now.
    for (const POINT& p : erased) ASSERT_TRUE(doc.m_mask.IsMasked(p.x, p.y)) << name;
  }
}

TEST_F(GridLineEraseTest, PicturesWithoutLinesStayAsTheyAre) {
  for (const char* name : {"scatter", "photo"}) {
    const PlotCase& c = Case(s_cases, name);
    CMarqDoc doc;
    Load(doc, c);
    std::vector<POINT> erased;
    ASSERT_TRUE(doc.EraseGridLines(&erased)) << name;
    std::printf("%-14s %zu pixels erased\n", name, erased.size());
    EXPECT_LE(erased.size(), 10u) << name;
  }
}

double DistanceToPath(const std::vector<std::pair<double, double>>& path, POINT p) {
  double best = 1e9;
  for (size_t i = 1; i < path.size(); ++i) {
    const double ax = path[i - 1].first, ay = path[i - 1].second;
    const double dx = path[i].first - ax, dy = path[i].second - ay;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - ax) * dx + (p.y - ay) * dy) / length : 0;
    t = std::max(0.0, std::min(1.0, t));
    best = std::min(best, std::hypot(ax + t * dx - p.x, ay + t * dy - p.y));
  }
  return best;
}

// How many of a trace's points lie within 3 pixels of the clicked curve.
struct TraceFigures {
  int points = 0;
  double onCurve = 0;        // share of all points within 3 pixels of the curve
  double framedOnCurve = 0;  // the same of the points inside the plot's frame
};

// Whether p lies in the parallelogram of the calibration's three corners.
bool InsideFrame(const PlotCase& c, POINT p) {
  const double ax = c.calibration[1].x - c.calibration[0].x;
  const double ay = c.calibration[1].y - c.calibration[0].y;
  const double bx = c.calibration[2].x - c.calibration[0].x;
  const double by = c.calibration[2].y - c.calibration[0].y;
  const double px = p.x - c.calibration[0].x, py = p.y - c.calibration[0].y;
  const double det = ax * by - ay * bx;
  const double a = (px * by - py * bx) / det, b = (ax * py - ay * px) / det;
  return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

TraceFigures MeasureTrace(const CMarqDoc& doc, const PlotCase& c, int curve) {
  const CDataSet& set = *doc.GetCurrentSet();
  TraceFigures f;
  f.points = set.GetSize();
  int near = 0, framed = 0, framedNear = 0;
  for (int i = 0; i < f.points; ++i) {
    const POINT p = doc.GetPointPixel(i);
    const bool on = DistanceToPath(c.paths.at(curve), p) <= 3;
    near += on;
    if (InsideFrame(c, p)) ++framed, framedNear += on;
  }
  f.onCurve = f.points ? double(near) / f.points : 0.0;
  f.framedOnCurve = framed ? double(framedNear) / framed : 0.0;
  return f;
}

// Each tracer as a row, so that another tracer is one more line. The classic tracer steps
// across the erased frame at a curve's end onto the tick labels beside it: those points count
// against it in the share of all points, not inside the frame. Whether its last step lands on a
// label turns on a pixel of the trace (the whole log curve: 7 of 51 points on its label).
TEST_F(GridLineEraseTest, AfterErasingAnyColourTraceStaysOnItsCurve) {
  struct Tracer {
    const char* name;
    std::function<BOOL(CMarqDoc&, POINT)> trace;
    double onCurve;
    double framedOnCurve;
  };
  const Tracer tracers[] = {
      {"classic", [](CMarqDoc& doc, POINT p) { return doc.TraceLine(p.x, p.y); }, 0.86, 0.98},
      {"precise",
       [](CMarqDoc& doc, POINT p) {
         doc.SetPreciseTracing(TRUE);
         return doc.TraceLine(p.x, p.y);
       },
       0.98, 0.98},
  };
  const char* plots[] = {"gp-solid",    "gp-dotted", "mpl-solid", "mpl-solid-jpg",
                         "mpl-rotated", "mpl-log",   "mpl-level"};
  for (const Tracer& tracer : tracers) {
    for (const char* name : plots) {
      const PlotCase& c = Case(s_cases, name);
      for (const Click& click : c.clicks) {
        TraceFigures before;
        for (const bool erase : {false, true}) {
          CMarqDoc doc;
          Load(doc, c);
          if (erase) {
            ASSERT_TRUE(doc.EraseGridLines());
          }
          ASSERT_TRUE(tracer.trace(doc, click.pixel)) << name;
          const TraceFigures f = MeasureTrace(doc, c, click.curve);
          if (!erase) {
            before = f;
            continue;
          }
          std::printf(
              "%-8s %-14s curve %d: before %3d points, %5.1f %% on it (%5.1f %% in the "
              "frame); after %3d points, %5.1f %% (%5.1f %%)\n",
              tracer.name, name, click.curve, before.points, 100 * before.onCurve,
              100 * before.framedOnCurve, f.points, 100 * f.onCurve, 100 * f.framedOnCurve);
          EXPECT_GE(f.onCurve, tracer.onCurve) << tracer.name << " " << name << " " << click.curve;
          EXPECT_GE(f.framedOnCurve, tracer.framedOnCurve)
              << tracer.name << " " << name << " " << click.curve;
          EXPECT_GE(f.points, 20) << tracer.name << " " << name;
        }
      }
    }
  }
}

// The middle of a marker as drawn: the mean of its pixels near where it was placed.
std::pair<double, double> DrawnCentre(const Labels& labels, std::pair<double, double> placed) {
  double sx = 0, sy = 0;
  int count = 0;
  for (LONG y = static_cast<LONG>(placed.second) - 8; y <= static_cast<LONG>(placed.second) + 8;
       ++y)
    for (LONG x = static_cast<LONG>(placed.first) - 8; x <= static_cast<LONG>(placed.first) + 8;
         ++x)
      if (labels.At(x, y) == kFirstCurve) sx += x, sy += y, ++count;
  return count ? std::make_pair(sx / count, sy / count) : placed;
}

TEST_F(GridLineEraseTest, CentroidOffAMarkerOnAGridLineLandsOnItsCentre) {
  const PlotCase& c = Case(s_cases, "mpl-markers");
  const Labels labels = ReadLabels(c.labels);
  CMarqDoc doc;
  Load(doc, c);
  ASSERT_TRUE(doc.EraseGridLines());
  ASSERT_EQ(c.markers.size(), 6u);
  for (const auto& placed : c.markers) {
    const auto centre = DrawnCentre(labels, placed);
    for (const POINT offset : {POINT{3, 0}, POINT{-3, 0}, POINT{0, 3}, POINT{0, -3}}) {
      POINT p{static_cast<LONG>(std::lround(centre.first)) + offset.x,
              static_cast<LONG>(std::lround(centre.second)) + offset.y};
      ASSERT_GT(doc.SnapToCentroid(p), 0);
      EXPECT_LE(std::hypot(p.x - centre.first, p.y - centre.second), 1.0)
          << "marker " << centre.first << "," << centre.second << " off " << offset.x << ","
          << offset.y;
    }
  }
}

TEST_F(GridLineEraseTest, OneChangeBesideTheUsersOwnErasingAndKeptInTheSession) {
  CMarqDoc empty;
  EXPECT_FALSE(empty.EraseGridLines());
  EXPECT_FALSE(empty.IsModified());

  const PlotCase& c = Case(s_cases, "gp-solid");
  CMarqDoc doc;
  Load(doc, c);
  doc.SetMaskPixel(POINT{300, 200});  // the user's own, off every line
  // Without a colour map the command builds one, and leaves the mask as it was.
  doc.FreeColorMap();
  doc.SetModifiedFlag(FALSE);
  std::vector<POINT> erased;
  ASSERT_TRUE(doc.EraseGridLines(&erased));
  EXPECT_TRUE(doc.HasColorMap());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.m_mask.IsMasked(300, 200));
  ASSERT_GT(erased.size(), 1000u);
  int64_t masked = 0;
  for (MaskCursor cursor = doc.FirstMaskedPixel(); cursor; doc.NextMaskedPixel(cursor)) ++masked;
  EXPECT_EQ(masked, static_cast<int64_t>(erased.size()) + 1);

  const std::string session = PathOf("grid.vlr");
  ASSERT_TRUE(doc.DoSave(session.c_str()));
  CMarqDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(session.c_str()));
  for (const POINT& p : erased) ASSERT_TRUE(reopened.m_mask.IsMasked(p.x, p.y));
  EXPECT_TRUE(reopened.m_mask.IsMasked(300, 200));
}

TEST_F(GridLineEraseTest, WithoutMemoryForTheSearchTheUserIsToldAndNothingChanges) {
  const PlotCase& c = Case(s_cases, "gp-solid");
  CMarqDoc doc;
  Load(doc, c);
  doc.SetModifiedFlag(FALSE);
  // The search needs five bits a pixel: a limit below that refuses it.
  CColorMap::SetSizeLimit(static_cast<uint64_t>(doc.m_bitmapWidth) * doc.m_bitmapHeight / 4);
  EXPECT_FALSE(doc.EraseGridLines());
  CColorMap::SetSizeLimit(0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{IDS_PIXEL_MAP_MEMORY_TEXT});
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.FirstMaskedPixel());
}

}  // namespace
