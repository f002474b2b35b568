// Erase Grid Lines' quick search against a plain one made of the same steps, pixel by pixel:
// two planes each with its own lines, every sheared row of every direction scanned, the found
// pixels sorted through a set. On the plots of tests/fixtures/gridlines, along the rows and
// columns alone and with the calibrated axes, with and without erased pixels, and on drawn
// maps of odd sizes, both find the same pixels in the same order.
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "tests/host/document/DocumentTestSupport.h"
#include "vellor/analysis/BandErase.h"
#include "vellor/analysis/GridLineFinder.h"
#include "vellor/analysis/LineBands.h"

namespace {

// One slope's bands together with the sheared rows they were found in. Marking and erasing both
// need the pair, because a band's u and v mean a pixel only through that shear.
struct Family {
  ShearedRows rows;
  std::vector<LineBand> bands;
};

std::vector<Family> Families(const LinePlane& plane, const std::vector<double>& slopes) {
  std::vector<Family> families;
  for (double slope : slopes) {
    Family f{ShearedRows(plane, slope), {}};
    f.bands = FindLineBands(plane, f.rows, GridLineRules());
    families.push_back(std::move(f));
  }
  return families;
}

// Each ink pixel of the band marked in the plane and in its twin, which has lines of its own.
void PlainMarkLineBand(LinePlane& plane, LinePlane& twin, const ShearedRows& rows,
                       const LineBand& band) {
  for (int64_t u = band.u0; u <= band.u1; ++u) {
    for (int64_t v = band.first; v <= band.last; ++v) {
      // A band runs straight in sheared coordinates, and the shift turns its row back into the
      // plane's own. Where the shift at u is 2, sheared row 10 is row 12 of the plane.
      const int64_t y = v + rows.Shift(u);
      if (!plane.Has(u, y, kPlaneInk)) continue;
      plane.SetLine(u, y);
      // The twin is the transposed plane, so the same pixel is found there with its coordinates
      // swapped.
      twin.SetLine(y, u);
    }
  }
}

// Works in phases over the whole picture: ink into both planes, bands of both directions, line
// marks, then erasing. Each phase finishes before the next, so the order in which bands are
// visited does not change the pixels found.
std::vector<POINT> PlainGridLines(const CColorMap& map, const CMaskMap& mask,
                                  const std::vector<LineDirection>& directions) {
  const LONG width = map.Width(), height = map.Height();
  LinePlane rows(width, height);
  // The transposed picture: pixel (x, y) is stored at (y, x), so columns can be searched by the
  // same code as rows.
  LinePlane columns(height, width);
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      // A mask may be narrower than the map. The Contains test comes first, so a row is only read
      // inside the mask, and pixels beyond it count as not erased.
      const bool erased = mask.Contains(x, y) && mask.RowOrNull(y)[x];
      if (map.Row(y)[x] == map.m_background || erased) continue;
      // A word holds 64 pixels: x = 70 is bit 6 of word 1. The one must be 64 bits wide, since the
      // shift goes up to 63.
      rows.InkRow(y)[x >> 6] |= uint64_t{1} << (x & 63);
      columns.InkRow(x)[y >> 6] |= uint64_t{1} << (y & 63);
    }
  }
  // Both directions are searched before any line is marked, so each search sees planes that hold
  // ink alone.
  const std::vector<Family> across = Families(rows, GridLineSlopes(directions, false));
  const std::vector<Family> down = Families(columns, GridLineSlopes(directions, true));
  for (const Family& f : across)
    for (const LineBand& band : f.bands) PlainMarkLineBand(rows, columns, f.rows, band);
  // Here the transposed plane leads and the upright one is the twin, so both planes end up with
  // the lines of both directions before erasing reads them.
  for (const Family& f : down)
    for (const LineBand& band : f.bands) PlainMarkLineBand(columns, rows, f.rows, band);
  // Keyed by y first, so iteration goes row by row and left to right, and a pixel erased by
  // several bands is kept once.
  std::set<std::pair<LONG, LONG>> found;  // (y, x)
  auto erase = [&](const LinePlane& plane, const std::vector<Family>& families, bool transposed) {
    for (const Family& f : families) {
      for (const LineBand& band : f.bands) {
        PlanePixels erased;
        EraseLineBand(plane, f.rows, band, GridLineRules(), erased);
        for (const auto& p : erased) {
          // Pixels from the transposed plane come as (y, x): (12, 5) there is x = 5, y = 12 in the
          // picture.
          const LONG x = static_cast<LONG>(transposed ? p.second : p.first);
          const LONG y = static_cast<LONG>(transposed ? p.first : p.second);
          found.insert({y, x});
        }
      }
    }
  };
  erase(rows, across, false);
  erase(columns, down, true);
  std::vector<POINT> pixels;
  for (const auto& p : found) pixels.push_back(POINT{p.second, p.first});
  return pixels;
}

void ExpectSamePixels(const std::vector<POINT>& found, const std::vector<POINT>& plain,
                      const std::string& name) {
  // The sizes must agree first, as the loop indexes both lists by the length of one.
  ASSERT_EQ(found.size(), plain.size()) << name;
  for (size_t i = 0; i < found.size(); ++i) {
    ASSERT_EQ(found[i].x, plain[i].x) << name << " pixel " << i;
    ASSERT_EQ(found[i].y, plain[i].y) << name << " pixel " << i;
  }
}

// Erased pixels scattered over a mask as wide as the map or narrower, so that lines have gaps.
void EraseScattered(CMaskMap& mask, LONG width, LONG height) {
  mask.Allocate(static_cast<uint32_t>(height), static_cast<uint32_t>(width), TRUE);
  // Every third row has a hole each 53 pixels, and the start moves with the row: row 9 begins at
  // 63 % 50 = 13, then 66, 119.
  for (LONG y = 0; y < height; y += 3)
    for (LONG x = (y * 7) % 50; x < width; x += 53) mask.ElementAt(x, y) = 1;
}

// Each fixture picture with its calibrated axes' directions.
std::vector<std::pair<std::string, std::vector<LineDirection>>> Plots() {
  std::vector<std::pair<std::string, std::vector<LineDirection>>> plots;
  std::ifstream in(std::string(VELLOR_GRIDLINE_FIXTURES) + "/truth.txt");
  std::map<std::string, std::string> pictures;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    // A picture's "case" line has to come before its "calib" line, which looks the file name up
    // here; otherwise the name would be empty.
    if (kind == "case") words >> pictures[name];
    if (kind != "calib") continue;
    double ox = 0, oy = 0, xx = 0, xy = 0, yx = 0, yy = 0;
    words >> ox >> oy >> xx >> xy >> yx >> yy;
    // Directions are differences from the origin: an origin of (80, 339) and an X end of (559,
    // 339) give (479, 0).
    plots.push_back({pictures[name], {LineDirection{xx - ox, xy - oy}, {yx - ox, yy - oy}}});
  }
  return plots;
}

class GridLineReferenceTest : public DocumentTest {};

TEST_F(GridLineReferenceTest, FindsWhatThePlainSearchFindsOnThePlots) {
  const auto plots = Plots();
  // Without this, an unreadable truth file would leave no plots and the test would pass having
  // compared nothing.
  ASSERT_GE(plots.size(), 9u);
  for (const auto& [picture, axes] : plots) {
    CMarqDoc doc;
    ASSERT_TRUE(doc.LoadBitmapFile((std::string(VELLOR_GRIDLINE_FIXTURES "/") + picture).c_str()))
        << picture;
    ASSERT_TRUE(doc.EnsureAnalysisMaps()) << picture;
    const CColorMap& map = *doc.m_colorMap;
    CMaskMap clear;
    clear.Allocate(static_cast<uint32_t>(map.Height()), static_cast<uint32_t>(map.Width()), TRUE);
    CMaskMap scattered, narrow;
    EraseScattered(scattered, map.Width(), map.Height());
    EraseScattered(narrow, map.Width() - 37, map.Height());
    for (const std::vector<LineDirection>& directions : {std::vector<LineDirection>{}, axes}) {
      for (const CMaskMap* mask : {&clear, &scattered, &narrow}) {
        const std::string name = picture + (directions.empty() ? "" : " with its axes") +
                                 (mask == &clear ? "" : " partly erased") +
                                 (mask == &narrow ? " by a narrow mask" : "");
        ExpectSamePixels(FindGridLines(map, *mask, directions),
                         PlainGridLines(map, *mask, directions), name);
      }
    }
  }
}

TEST_F(GridLineReferenceTest, FindsWhatThePlainSearchFindsOnDrawnMaps) {
  // The fixed seed gives the same maps on each run. Adding or removing a draw changes everything
  // drawn after it.
  std::mt19937 rng(11);
  // Widths and heights of 63, 64, 65 and 257 fall just beside or on the planes' 64-pixel word
  // borders.
  for (const auto& [width, height] : std::vector<std::pair<LONG, LONG>>{
           {1, 1}, {1, 150}, {150, 1}, {63, 200}, {64, 64}, {65, 129}, {257, 190}, {300, 31}}) {
    auto map = std::make_unique<CColorMap>();
    ASSERT_TRUE(map->Allocate(width, height));
    map->m_background = 0;
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < width; ++x) map->Row(y)[x] = rng() % 100 < 3;
    // Rows at slopes up to 1 : 50, dashed, and whole columns.
    for (int l = 0; l < 6; ++l) {
      const LONG at = static_cast<LONG>(rng() % height), rise = static_cast<LONG>(rng() % 3);
      for (LONG x = 0; x < width; ++x) {
        // Integer division makes the row a staircase: with a rise of 2, it is one pixel lower from
        // x = 49 and two from x = 97. It may leave the map at the bottom, hence the height test
        // below.
        const LONG y = at + x * rise / 97;
        if (rng() % 10 < 8 && y < height) map->Row(y)[x] = 2;
      }
      const LONG column = static_cast<LONG>(rng() % width);
      for (LONG y = 0; y < height; ++y)
        if (rng() % 10 < 8) map->Row(y)[column] = 3;
    }
    const std::vector<LineDirection> axes{{100, 2}, {-3, 100}};
    CMaskMap clear;
    clear.Allocate(static_cast<uint32_t>(height), static_cast<uint32_t>(width), TRUE);
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    ExpectSamePixels(FindGridLines(*map, clear, {}), PlainGridLines(*map, clear, {}), name);
    ExpectSamePixels(FindGridLines(*map, clear, axes), PlainGridLines(*map, clear, axes),
                     name + " with axes");
    for (const LONG maskWidth : {width, width - 37}) {
      // Maps at most 37 pixels wide have no narrower mask to try: a width of 1 would give -36.
      if (maskWidth <= 0) continue;
      CMaskMap scattered;
      EraseScattered(scattered, maskWidth, height);
      ExpectSamePixels(FindGridLines(*map, scattered, axes), PlainGridLines(*map, scattered, axes),
                       name + " partly erased, mask " + std::to_string(maskWidth) + " wide");
    }
  }
}

}  // namespace
