// Peak memory per pixel and time of loading an 8000 x 8000 plot as PNG, JPEG, GIF and TIFF the
// way the program does (header check, decoder, reduction to the palette picture). Each load
// runs in a child process of its own, whose peak resident size above what it started with is
// the figure.
#include <gif_lib.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchEncoders.h"
#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "vellor/raster/PictureFileReader.h"

namespace {

const uint32_t kSide = static_cast<uint32_t>(BenchSize(8000, 400));
using Bytes = std::vector<uint8_t>;

// Palette indices: white paper, a grey grid every 400 pixels, three curves 5 pixels thick.
Bytes PlotIndices() {
  Bytes index(static_cast<size_t>(kSide) * kSide, 0);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x)
      if (x % 400 == 0 || y % 400 == 0) index[static_cast<size_t>(y) * kSide + x] = 1;
  for (int curve = 0; curve < 3; ++curve) {
    for (uint32_t x = 0; x < kSide; ++x) {
      const double y =
          kSide / 2 + (kSide / 3) * std::sin(x * (8000.0 / kSide) / 700.0 + curve * 2.0);
      for (int dy = -2; dy <= 2; ++dy) {
        const int64_t row = static_cast<int64_t>(y) + dy;
        if (row >= 0 && row < kSide) index[static_cast<size_t>(row) * kSide + x] = 2 + curve;
      }
    }
  }
  return index;
}

const uint8_t kColors[5][3] = {
    {255, 255, 255}, {176, 176, 176}, {31, 63, 191}, {208, 32, 32}, {16, 112, 16}};

void RgbRow(const Bytes& index, uint32_t y, uint8_t* row) {
  for (uint32_t x = 0; x < kSide; ++x)
    std::memcpy(&row[3 * x], kColors[index[static_cast<size_t>(y) * kSide + x]], 3);
}

int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

Bytes EncodeGif(Bytes index) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  if (!gif) return {};
  GifColorType colors[8] = {};
  for (int i = 0; i < 5; ++i) colors[i] = {kColors[i][0], kColors[i][1], kColors[i][2]};
  ColorMapObject* map = GifMakeMapObject(8, colors);
  EGifPutScreenDesc(gif, static_cast<int>(kSide), static_cast<int>(kSide), 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, static_cast<int>(kSide), static_cast<int>(kSide), false, nullptr);
  for (uint32_t y = 0; y < kSide; ++y)
    EGifPutLine(gif, &index[static_cast<size_t>(y) * kSide], static_cast<int>(kSide));
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// RGB with LZW in strips of the library's default size, through a scratch file.
Bytes EncodeTiff(const Bytes& index) {
  char path[] = "/tmp/vellor-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  TIFF* tiff = TIFFOpen(path, "w");
  if (!tiff) return {};
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kSide);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kSide);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  Bytes row(static_cast<size_t>(kSide) * 3);
  for (uint32_t y = 0; y < kSide; ++y) {
    RgbRow(index, y, row.data());
    TIFFWriteScanline(tiff, row.data(), y, 0);
  }
  TIFFClose(tiff);
  std::ifstream file(path, std::ios::binary);
  Bytes out((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(path);
  return out;
}

// A figure of /proc/self/status in KiB, 0 when it cannot be read.
uint64_t StatusKib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0)
      return std::strtoull(line.c_str() + length + 1, nullptr, 10);
  }
  return 0;
}

// Loads `file` in a child process; FALSE when the load failed or the child did not finish.
bool Measure(const char* name, PictureFormat format, const Bytes& file) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The peak so far is what the child was born with.
    const uint64_t before = StatusKib("VmRSS:");
    DecodeVerdict verdict = DecodeVerdict::kFailed;
    const double start = SecondsNow();
    HGLOBAL dib = ReadPictureBytes(file.data(), file.size(), format, verdict);
    const double seconds = SecondsNow() - start;
    const uint64_t peak = StatusKib("VmHWM:");
    if (dib) GlobalFree(dib);
    const double pixels = static_cast<double>(kSide) * kSide;
    const double perPixel = peak > before ? (peak - before) * 1024.0 / pixels : 0.0;
    std::printf(
        "%-16s %u x %u (%zu bytes): %.0f ms, peak %.0f MiB above the start, %.2f bytes a pixel\n",
        name, kSide, kSide, file.size(), seconds * 1e3, (peak - before) / 1024.0, perPixel);
    std::fflush(stdout);
    _exit(dib ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
  const Bytes index = PlotIndices();
  bool loaded = true;
  const RgbRowSource rows = [&](uint32_t y, uint8_t* row) { RgbRow(index, y, row); };
  loaded &= Measure("PNG", PictureFormat::kPng, EncodeRgbPng(kSide, kSide, rows, false));
  loaded &= Measure("PNG interlaced", PictureFormat::kPng, EncodeRgbPng(kSide, kSide, rows, true));
  loaded &= Measure("JPEG", PictureFormat::kJpeg, EncodeRgbJpeg(kSide, kSide, rows, 90, false));
  // The library holds every coefficient of a progressive file (at most 256 MB).
  loaded &= Measure("JPEG progressive", PictureFormat::kJpeg,
                    EncodeRgbJpeg(kSide, kSide, rows, 90, true));
  loaded &= Measure("GIF", PictureFormat::kGif, EncodeGif(index));
  loaded &= Measure("TIFF", PictureFormat::kTiff, EncodeTiff(index));
  if (!loaded) std::puts("a picture could not be loaded");
  return loaded ? 0 : 1;
}
