// Erase Grid Lines on a synthetic 8000 x 8000 plot (a frame, solid and dotted grid lines, ticks
// and four thick curves) against the colour-map build of the same picture, which it follows.
// Goal: no slower than the build (ratio <= 1).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/GridLineFinder.h"

namespace {

const int32_t kSide = BenchSize(8000, 400);

void Put32(std::vector<BYTE>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// An 8-bit DIB: white paper (index 0), a black frame 5 % in from the edges, grey solid grid
// lines every tenth of the plot with dotted ones between, ticks on the frame and four black
// curves three pixels thick.
std::vector<BYTE> PlotDib() {
  std::vector<BYTE> dib(40 + 256 * 4, 0);
  Put32(dib, 0, 40);
  Put32(dib, 4, kSide);
  Put32(dib, 8, kSide);
  dib[12] = 1;
  dib[14] = 8;
  for (int i = 0; i < 256; ++i) {
    const BYTE level = i == 0 ? 255 : i == 1 ? 0 : 160;
    dib[40 + 4 * i] = dib[41 + 4 * i] = dib[42 + 4 * i] = level;
  }
  const size_t header = dib.size();
  dib.resize(header + static_cast<size_t>(kSide) * kSide, 0);
  const int32_t lo = kSide / 20, hi = kSide - kSide / 20, step = (hi - lo) / 10;
  auto put = [&](int32_t x, int32_t y, BYTE index) {
    if (x >= 0 && y >= 0 && x < kSide && y < kSide)
      dib[header + static_cast<size_t>(y) * kSide + x] = index;
  };
  for (int32_t k = 0; k <= 20; ++k) {
    const int32_t at = lo + k * step / 2;
    for (int32_t t = lo; t <= hi; ++t) {
      if (k % 2 == 0 || t % 4 == 0) put(t, at, 2), put(at, t, 2);
    }
    for (int32_t t = 1; t <= 10; ++t) put(at, lo - t, 1), put(lo - t, at, 1);
  }
  for (int32_t t = lo; t <= hi; ++t)
    for (int32_t w = 0; w < 2; ++w)
      put(t, lo + w, 1), put(t, hi - w, 1), put(lo + w, t, 1), put(hi - w, t, 1);
  for (int curve = 0; curve < 4; ++curve)
    for (int32_t x = lo; x <= hi; ++x) {
      const double y = kSide / 2 + (kSide / 3) * std::sin(x * 20.0 / kSide + curve);
      for (int t = -1; t <= 1; ++t) put(x, static_cast<int32_t>(y) + t, 1);
    }
  return dib;
}

}  // namespace

int main() {
  const std::vector<BYTE> dib = PlotDib();
  std::unique_ptr<CColorMap> map;
  const double build = BestSeconds(3, [&] {
    CProgressDlg progress;
    if (BuildColorMap(dib.data(), dib.size(), kSide, kSide, progress, map) != ColorMapBuild::kBuilt)
      std::printf("  build failed\n");
  });
  if (!map) return 1;
  CMaskMap mask;
  mask.Allocate(static_cast<uint32_t>(kSide), static_cast<uint32_t>(kSide), TRUE);
  // With the picture's colours, as the program searches.
  const RGBQUAD* colours = reinterpret_cast<const RGBQUAD*>(dib.data() + 40);
  auto search = [&](const std::vector<LineDirection>& directions) {
    return FindGridLines(*map, mask, directions, nullptr, GridLineRules(), colours, 256).size();
  };
  size_t found = 0;
  const double erase = BestSeconds(3, [&] { found = search({}); });
  const double rotated = BestSeconds(3, [&] {
    found = search({LineDirection{1000, 26}, LineDirection{-26, -1000}});
  });
  std::printf(
      "%d x %d plot: colour map %7.1f ms | erase grid lines %7.1f ms, ratio %5.2f (goal <= 1) | "
      "with the two calibrated directions too %7.1f ms, ratio %5.2f | %zu pixels found\n",
      kSide, kSide, build * 1e3, erase * 1e3, erase / build, rotated * 1e3, rotated / build, found);
  return 0;
}
