// Figures of the image analysis on synthetic pictures: the colour-map build against a plain
// copy of the same bytes (message pumping included) and against the same build without
// pumping, centroid snaps, and the time per step of traces of about 2,000 and 20,000 steps.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/Centroid.h"
#include "vellor/analysis/LineTrace.h"
#include "vellor/analysis/PreciseTrace.h"

namespace {

const int32_t kSide = BenchSize(8000, 800);
// Lengths below are drawn for the full 8000-pixel side and scale with it.
const double kScale = kSide / 8000.0;

void Put32(std::vector<BYTE>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

std::vector<BYTE> Header(uint16_t bitCount, uint32_t compression) {
  const size_t colors = size_t{1} << bitCount;
  std::vector<BYTE> dib(40 + colors * 4, 0);
  Put32(dib, 0, 40);
  Put32(dib, 4, kSide);
  Put32(dib, 8, kSide);
  dib[12] = 1;
  dib[14] = static_cast<BYTE>(bitCount);
  Put32(dib, 16, compression);
  return dib;
}

// A plot: white paper (index 0) with a grid every 500 pixels and a few thick curves in other
// colours; the rows are bottom-up as in any DIB.
std::vector<BYTE> PlotPixels() {
  std::vector<BYTE> pixels(static_cast<size_t>(kSide) * kSide, 0);
  for (int32_t y = 0; y < kSide; ++y) {
    BYTE* row = pixels.data() + static_cast<size_t>(y) * kSide;
    if (y % 500 == 0) std::memset(row, 7, kSide);
    for (int32_t x = 0; x < kSide; x += 500) row[x] = 7;
  }
  for (int curve = 0; curve < 4; ++curve)
    for (int32_t x = 0; x < kSide; ++x) {
      const double y = kSide / 2 + (kSide / 3) * std::sin(x / (300.0 + 90 * curve) + curve);
      for (int t = -2; t <= 2; ++t) {
        const int32_t row = static_cast<int32_t>(y) + t;
        if (row >= 0 && row < kSide)
          pixels[static_cast<size_t>(row) * kSide + x] = static_cast<BYTE>(20 + curve);
      }
    }
  return pixels;
}

// Encoded runs of up to 255 pixels per code, an end of line after each row, an end of bitmap.
std::vector<BYTE> EncodeRle8(const std::vector<BYTE>& pixels) {
  std::vector<BYTE> out;
  out.reserve(pixels.size() / 8);
  for (int32_t y = 0; y < kSide; ++y) {
    const BYTE* row = pixels.data() + static_cast<size_t>(y) * kSide;
    for (int32_t x = 0; x < kSide;) {
      int32_t run = 1;
      while (x + run < kSide && run < 255 && row[x + run] == row[x]) ++run;
      out.push_back(static_cast<BYTE>(run));
      out.push_back(row[x]);
      x += run;
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

std::vector<BYTE> PackMonochrome(const std::vector<BYTE>& pixels) {
  const size_t stride = ((kSide + 31) / 32) * 4;
  std::vector<BYTE> bits(stride * kSide, 0);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x)
      if (pixels[static_cast<size_t>(y) * kSide + x])
        bits[y * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  return bits;
}

// A plain copy of `bytes` bytes into a fresh block, as the map build must fill one.
double CopySeconds(const BYTE* from, size_t bytes) {
  return BestSeconds(3, [&] {
    std::unique_ptr<BYTE[]> to(new BYTE[bytes]);
    std::memcpy(to.get(), from, bytes);
    volatile BYTE sink = to[bytes / 2];
    (void)sink;
  });
}

std::unique_ptr<CColorMap> g_map;

// With `pumping` FALSE the build never looks at the message queue: the cost of looking is the
// difference.
double BuildSeconds(const std::vector<BYTE>& dib, BOOL pumping = TRUE) {
  return BestSeconds(3, [&] {
    CProgressDlg progress;
    progress.m_pumping = pumping;
    if (BuildColorMap(dib.data(), dib.size(), kSide, kSide, progress, g_map) !=
        ColorMapBuild::kBuilt)
      std::printf("  build failed\n");
  });
}

void ReportBuild(const char* name, const std::vector<BYTE>& header, const std::vector<BYTE>& bits,
                 const BYTE* mapSizedBytes) {
  std::vector<BYTE> dib(header);
  dib.insert(dib.end(), bits.begin(), bits.end());
  const double build = BuildSeconds(dib);
  const double unpumped = BuildSeconds(dib, FALSE);
  const double copyBits = CopySeconds(bits.data(), bits.size());
  const size_t cells = static_cast<size_t>(kSide) * kSide;
  const double copyCells = CopySeconds(mapSizedBytes, cells);
  std::printf(
      "%-6s build %7.1f ms | copy of its %6.1f MB of bits %6.1f ms, ratio %5.2f | copy of %.0f MB "
      "(map size) %6.1f ms, ratio %5.2f\n",
      name, build * 1e3, bits.size() / 1e6, copyBits * 1e3, build / copyBits, cells / 1e6,
      copyCells * 1e3, build / copyCells);
  std::printf(
      "%-6s build without message pumping %7.1f ms, with it %7.1f ms: ratio %5.2f (goal <= 1.5)\n",
      name, unpumped * 1e3, build * 1e3, build / unpumped);
}

// A thick spiral around the picture's centre: arms 40 pixels apart (never under 12, so that
// they stay apart in the tiny picture too), from radius 300 out to `outer` (at the full size).
// Returns its outer end.
POINT DrawSpiral(CColorMap& map, double outer) {
  for (LONG y = 0; y < map.Height(); ++y)
    std::memset(map.Row(y), 0, static_cast<size_t>(map.Width()));
  map.m_background = 0;
  const double inner = 300.0 * kScale;
  const double perTurn = std::max(40.0 * kScale, 12.0);
  const double c = kSide / 2.0;
  POINT end{0, 0};
  for (double theta = 0.0;; theta += 0.2 / (inner + perTurn * theta / (2 * 3.14159265358979))) {
    const double r = inner + perTurn * theta / (2 * 3.14159265358979);
    if (r > outer) break;
    const LONG x = static_cast<LONG>(c + r * std::cos(theta));
    const LONG y = static_cast<LONG>(c - r * std::sin(theta));
    for (LONG dy = -1; dy <= 1; ++dy)
      for (LONG dx = -1; dx <= 1; ++dx) map.Row(y + dy)[x + dx] = 1;
    end = POINT{x, y};
  }
  return end;
}

void ReportTrace(CColorMap& map, const CMaskMap& mask, const AxisCalibration& calibration,
                 double outer) {
  const POINT click = DrawSpiral(map, outer);
  CTracedList traced;
  const double seconds =
      BestSeconds(3, [&] { TraceLine(&map, mask, calibration, click.x, click.y, traced); });
  // The same number of centroid snaps and visited-point tests alone, to show where a step's
  // time goes.
  const std::vector<POINT> points(traced.begin(), traced.end());
  const double snaps = BestSeconds(3, [&] {
    for (POINT p : points) SnapToCentroid(&map, mask, p);
  });
  int64_t hits = 0;
  const double lookups = BestSeconds(3, [&] {
    hits = 0;
    for (const POINT& p : points) hits += IsTracedPoint(traced, p.x + 1, p.y) ? 1 : 0;
  });
  const int steps = std::max(1, traced.GetCount());
  std::printf(
      "trace  %6d steps in %7.2f ms: %6.3f us per step (of which snaps %.3f us, visited test %.3f "
      "us)\n",
      traced.GetCount(), seconds * 1e3, seconds * 1e6 / steps, snaps * 1e6 / steps,
      lookups * 1e6 / steps);
}

// The precise tracer beside the classic one: on the spiral (time per step of two pixels walked),
// and on one curve across the whole picture, both tracers from its middle.
double PreciseSeconds(const CColorMap& map, const CMaskMap& mask,
                      const AxisCalibration& calibration, POINT click, size_t& points) {
  const InkWeights weights = WeighInk(AnyColourInk(map), map, nullptr, 0);
  std::vector<SubPixel> traced;
  const double seconds =
      BestSeconds(3, [&] { TracePrecise(map, mask, weights, calibration, click, traced); });
  points = traced.size();
  return seconds;
}

double ReportPreciseSpiral(CColorMap& map, const CMaskMap& mask, const AxisCalibration& calibration,
                           double outer) {
  const POINT click = DrawSpiral(map, outer);
  CTracedList classic;
  const double classicSeconds =
      BestSeconds(3, [&] { TraceLine(&map, mask, calibration, click.x, click.y, classic); });
  size_t points = 0;
  const double seconds = PreciseSeconds(map, mask, calibration, click, points);
  // The classic trace's steps are 15 pixels; the precise one walks in steps of 2.
  const double steps = std::max(1, classic.GetCount()) * 15.0 / 2;
  std::printf("precise %6.0f steps in %7.2f ms: %6.3f us per step, %zu points (classic %7.2f ms)\n",
              steps, seconds * 1e3, seconds * 1e6 / steps, points, classicSeconds * 1e3);
  return seconds * 1e6 / steps;
}

void ReportPreciseCurve(CColorMap& map, const CMaskMap& mask, const AxisCalibration& calibration) {
  for (LONG y = 0; y < map.Height(); ++y)
    std::memset(map.Row(y), 0, static_cast<size_t>(map.Width()));
  for (LONG x = 0; x < map.Width(); ++x) {
    const LONG y = static_cast<LONG>(kSide / 2 + (kSide / 4) * std::sin(x / (600.0 * kScale)));
    for (LONG dy = -1; dy <= 1; ++dy) map.Row(y + dy)[x] = 1;
  }
  const POINT click{
      kSide / 2,
      static_cast<LONG>(kSide / 2 + (kSide / 4) * std::sin(kSide / 2 / (600.0 * kScale)))};
  // The best of many runs each: on a busy machine three runs seldom include a quiet one. Each
  // tracer runs on its own, so that neither finds the caches as the other left them.
  const InkWeights weights = WeighInk(AnyColourInk(map), map, nullptr, 0);
  CTracedList classic;
  const double classicSeconds =
      BestSeconds(9, [&] { TraceLine(&map, mask, calibration, click.x, click.y, classic); });
  std::vector<SubPixel> traced;
  const double seconds =
      BestSeconds(9, [&] { TracePrecise(map, mask, weights, calibration, click, traced); });
  const size_t points = traced.size();
  std::printf(
      "curve  %d px across: classic %7.2f ms (%d points), precise %7.2f ms (%zu points): "
      "ratio %.2f (goal <= 2)\n",
      kSide, classicSeconds * 1e3, classic.GetCount(), seconds * 1e3, points,
      seconds / classicSeconds);
}

}  // namespace

int main() {
  std::printf("Synthetic %d x %d picture\n", kSide, kSide);
  const std::vector<BYTE> pixels = PlotPixels();

  ReportBuild("8-bit", Header(8, BI_RGB), pixels, pixels.data());
  ReportBuild("1-bit", Header(1, BI_RGB), PackMonochrome(pixels), pixels.data());
  ReportBuild("RLE8", Header(8, BI_RLE8), EncodeRle8(pixels), pixels.data());

  // Centroid snaps at random places, from the last map built (the RLE8 one, same pixels).
  CMaskMap mask;
  mask.Allocate(kSide, kSide, TRUE);
  std::mt19937 random(5);
  std::vector<POINT> points(static_cast<size_t>(BenchSize(1000000, 1000)));
  for (POINT& p : points)
    p = POINT{static_cast<LONG>(random() % kSide), static_cast<LONG>(random() % kSide)};
  int64_t found = 0;
  const double snapSeconds = BestSeconds(3, [&] {
    found = 0;
    for (POINT p : points) found += SnapToCentroid(g_map.get(), mask, p);
  });
  std::printf("snap   %.2f million centroid snaps per second (%.0f ink pixels seen)\n",
              points.size() / snapSeconds / 1e6, static_cast<double>(found));

  AxisCalibration calibration;
  calibration.m_originPixel = POINT{0, kSide - 1};
  calibration.m_xLimitPixel = POINT{100, kSide - 1};
  ReportTrace(*g_map, mask, calibration, 650.0 * kScale);
  ReportTrace(*g_map, mask, calibration, 1960.0 * kScale);
  const double shortStep = ReportPreciseSpiral(*g_map, mask, calibration, 650.0 * kScale);
  const double longStep = ReportPreciseSpiral(*g_map, mask, calibration, 1960.0 * kScale);
  std::printf("precise per step, long against short trace: ratio %.2f (goal <= 1.3)\n",
              longStep / shortStep);
  ReportPreciseCurve(*g_map, mask, calibration);
  return 0;
}
