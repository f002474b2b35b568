// Decode + reduction against decode alone, for an 8000 x 8000 anti-aliased plot as PNG and as
// JPEG (quality 90): the reduction should cost no more than the decode.
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/PictureToDib.h"

namespace {

const uint32_t kSide = static_cast<uint32_t>(BenchSize(8000, 400));
bool g_failed = false;

// White paper, a light grey grid every 400 pixels and three soft-edged curves in colour.
std::vector<uint8_t> PlotPixels() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kSide) * kSide * 3, 255);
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
      const double y =
          kSide / 2 + (kSide / 3) * std::sin(x * (8000.0 / kSide) / 700.0 + curve * 2.0);
      for (int dy = -6; dy <= 6; ++dy) {
        const double d = std::fabs(dy - (y - std::floor(y)));
        const double alpha = std::clamp(4.0 - d, 0.0, 1.0);
        const int64_t row = static_cast<int64_t>(std::floor(y)) + dy;
        if (alpha > 0 && row >= 0 && row < kSide)
          blend(x, static_cast<uint32_t>(row), colors[curve], alpha);
      }
    }
  }
  return rgb;
}

void AppendPng(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void Flush(png_structp) {}

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) return {};
  png_set_write_fn(png, &out, AppendPng, Flush);
  png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < kSide; ++y) png_write_row(png, &rgb[static_cast<size_t>(y) * kSide * 3]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kSide;
  info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < kSide) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * kSide * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return out;
}

void Measure(const char* name, PictureFormat format, const std::vector<uint8_t>& file) {
  const double decode = BestSeconds(3, [&] {
    DecodedPicture picture;
    if (DecodePicture(format, file.data(), file.size(), picture) != DecodeVerdict::kDecoded)
      g_failed = true;
  });
  int colors = 0;
  const double both = BestSeconds(3, [&] {
    DecodedPicture picture;
    DecodePicture(format, file.data(), file.size(), picture);
    HGLOBAL dib = PictureToDib(picture);
    if (!dib) {
      g_failed = true;
      return;
    }
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    colors = bytes[32] | bytes[33] << 8;
    GlobalUnlock(dib);
    GlobalFree(dib);
  });
  std::printf(
      "%s %u x %u (%zu bytes): decode %.0f ms, decode + reduce %.0f ms, ratio %.2f (%d entries)\n",
      name, kSide, kSide, file.size(), decode * 1e3, both * 1e3, both / decode, colors);
}

}  // namespace

int main() {
  const std::vector<uint8_t> rgb = PlotPixels();
  Measure("PNG", PictureFormat::kPng, EncodePng(rgb));
  Measure("JPEG q90", PictureFormat::kJpeg, EncodeJpeg(rgb));
  if (g_failed) std::puts("a picture could not be decoded or reduced");
  return g_failed ? 1 : 0;
}
