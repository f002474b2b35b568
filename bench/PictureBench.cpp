// Decode + reduction against decode alone, for an 8000 x 8000 anti-aliased plot as PNG and as
// JPEG (quality 90): the reduction should cost no more than the decode.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchEncoders.h"
#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/PictureToDib.h"

namespace {

const uint32_t kSide = static_cast<uint32_t>(BenchSize(8000, 400));
// Set from inside the timed runs, which return nothing; main turns it into the message and the
// exit code.
bool g_failed = false;

// White paper, a light grey grid every 400 pixels and three soft-edged curves in colour.
std::vector<uint8_t> PlotPixels() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kSide) * kSide * 3, 255);
  // Mixes the colour over what is there, adding 0.5 to round: 31 at alpha 0.5 over white gives
  // 143.5, stored as 143.
  auto blend = [&](uint32_t x, uint32_t y, const uint8_t color[3], double alpha) {
    uint8_t* p = &rgb[(static_cast<size_t>(y) * kSide + x) * 3];
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<uint8_t>(p[c] * (1 - alpha) + color[c] * alpha + 0.5);
  };
  const uint8_t grey[3] = {176, 176, 176};
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x)
      if (x % 400 == 0 || y % 400 == 0) blend(x, y, grey, 1.0);
  const uint8_t colors[3][3] = {{31, 63, 191}, {208, 32, 32}, {16, 112, 16}};
  for (int curve = 0; curve < 3; ++curve) {
    for (uint32_t x = 0; x < kSide; ++x) {
      // Scaling x to the full 8000 pixels keeps the same number of waves at the tiny size: x = 200
      // of 400 has the phase of 4000 of 8000.
      const double y =
          kSide / 2 + (kSide / 3) * std::sin(x * (8000.0 / kSide) / 700.0 + curve * 2.0);
      for (int dy = -6; dy <= 6; ++dy) {
        const double d = std::fabs(dy - (y - std::floor(y)));
        // Full colour up to 3 pixels from the curve's exact height, fading to none at 4. With a
        // fraction of 0.25, dy = 3 gets 1, dy = 4 gets 0.25 and dy = -3 gets 0.75. The range of dy
        // reaches past the fade on both sides.
        const double alpha = std::clamp(4.0 - d, 0.0, 1.0);
        const int64_t row = static_cast<int64_t>(std::floor(y)) + dy;
        if (alpha > 0 && row >= 0 && row < kSide)
          blend(x, static_cast<uint32_t>(row), colors[curve], alpha);
      }
    }
  }
  return rgb;
}

void Measure(const char* name, PictureFormat format, const std::vector<uint8_t>& file) {
  const double decode = BestSeconds(3, [&] {
    DecodedPicture picture;
    if (DecodePicture(format, file.data(), file.size(), picture) != DecodeVerdict::kDecoded)
      g_failed = true;
  });
  int colors = 0;
  // Decodes afresh in each run, so the ratio covers both steps: 2.00 means the reduction took as
  // long as the decode.
  const double both = BestSeconds(3, [&] {
    DecodedPicture picture;
    DecodePicture(format, file.data(), file.size(), picture);
    HGLOBAL dib = PictureToDib(picture);
    if (!dib) {
      g_failed = true;
      return;
    }
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    // The low 16 bits of the header's biClrUsed, low byte first: bytes 0 and 1 make 256 entries.
    colors = bytes[32] | bytes[33] << 8;
    GlobalUnlock(dib);
    // The handle belongs to this run, so it is freed here, within the timing.
    GlobalFree(dib);
  });
  std::printf(
      "%s %u x %u (%zu bytes): decode %.0f ms, decode + reduce %.0f ms, ratio %.2f (%d entries)\n",
      name, kSide, kSide, file.size(), decode * 1e3, both * 1e3, both / decode, colors);
}

}  // namespace

int main() {
  const std::vector<uint8_t> rgb = PlotPixels();
  const RgbRowSource rows = [&](uint32_t y, uint8_t* row) {
    std::memcpy(row, &rgb[static_cast<size_t>(y) * kSide * 3], static_cast<size_t>(kSide) * 3);
  };
  // The encoding is done while the argument is evaluated, before Measure starts its clock.
  Measure("PNG", PictureFormat::kPng, EncodeRgbPng(kSide, kSide, rows, false));
  Measure("JPEG q90", PictureFormat::kJpeg, EncodeRgbJpeg(kSide, kSide, rows, 90, false));
  if (g_failed) std::puts("a picture could not be decoded or reduced");
  return g_failed ? 1 : 0;
}
