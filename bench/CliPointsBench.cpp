// vellor-cli's points listing: a wide sine plot traced 40 times in Auto Line mode, then every
// traced point printed. Prints microseconds per printed point, and per traced one for scale.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSize.h"
#include "bench/BenchTiming.h"
#include "platform/classlib/ConsoleUserInterface.h"
#include "vellor/cli/CliCommand.h"
#include "vellor/cli/CliSession.h"
#include "vellor/resources/ProgramStrings.h"

namespace {

const int32_t kWidth = BenchSize(3000, 300);
constexpr int32_t kHeight = 400;
const int kTraces = BenchSize(40, 2);

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// An 8-bit picture: white paper, a black sine three pixels thick.
bool WritePlot(const char* path) {
  // BMP rows are padded to a multiple of four bytes: a width of 301 would give a stride of 304,
  // while 3000 and 300 stay as they are.
  const uint32_t stride = (static_cast<uint32_t>(kWidth) + 3) & ~3u;
  // File header, info header and 256 four-byte colours: the pixels start at byte 1078.
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> file(offset + stride * kHeight, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, offset);
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<uint32_t>(kWidth));
  Put32(file, 22, kHeight);
  file[26] = 1;
  file[28] = 8;
  Put32(file, 46, 256);
  for (int i = 0; i < 3; ++i) file[54 + 4 + i] = 255;  // colour 1 white, colour 0 black
  // Fills the row padding too, which does no harm since it is not part of the picture.
  for (uint32_t i = 0; i < stride * kHeight; ++i) file[offset + i] = 1;
  for (int32_t x = 0; x < kWidth; ++x) {
    const int32_t y = static_cast<int32_t>(kHeight / 2 + 120 * std::sin(x / 90.0));
    // No clipping is needed: the sine keeps y between 80 and 320, well inside the 400 rows.
    for (int32_t dy = -1; dy <= 1; ++dy) file[offset + (y + dy) * stride + x] = 0;  // bottom-up
  }
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first in the test so that the file is closed after a short write too, and so that
  // a failure to write out the last buffered bytes counts.
  return std::fclose(out) == 0 && written;
}

std::vector<CliCommand> Commands(const std::vector<std::string>& words) {
  std::vector<CliCommand> commands;
  std::string error;
  if (!ParseCliArguments(words, commands, error)) std::printf("%s\n", error.c_str());
  return commands;
}

}  // namespace

int main() {
  ConsoleUserInterface userInterface;
  for (size_t i = 0; i < kProgramStringCount; ++i)
    userInterface.RegisterString(kProgramStrings[i].id, kProgramStrings[i].text);
  InstallUserInterface(&userInterface);
  if (!WritePlot("points_bench.bmp")) {
    std::printf("the picture could not be written\n");
    return 1;
  }
  std::FILE* out = std::fopen("points_bench.txt", "wb");
  if (!out) return 1;
  CliSession session(out);
  const std::string right = std::to_string(kWidth - 1) + "," + std::to_string(kHeight - 1);
  // The plot's bottom-left pixel stands for 0,0, the bottom-right one for 10 along X and the
  // top-left one for 5 along Y. Pixel rows count downwards here, so the bottom is kHeight - 1.
  std::vector<std::string> words = {"picture",   "points_bench.bmp",
                                    "calibrate", "0," + std::to_string(kHeight - 1),
                                    "0,0",       right,
                                    "10",        "0,0",
                                    "5",         "mode",
                                    "autoline"};
  for (const CliCommand& command : Commands(words))
    if (!session.Run(command)) return 1;

  // On the curve: rows are stored bottom-up.
  const int32_t curveRow = kHeight - 1 - static_cast<int32_t>(kHeight / 2 + 120 * std::sin(0.5));
  const std::vector<CliCommand> click = Commands({"click", "45," + std::to_string(curveRow)});
  // Timed once as a whole, not as the best of several runs: repeats would click more than kTraces
  // times before the listing.
  const double traceStart = SecondsNow();
  for (int i = 0; i < kTraces; ++i)
    if (!session.Run(click[0])) return 1;
  const double traceSeconds = SecondsNow() - traceStart;

  const std::vector<CliCommand> points = Commands({"points"});
  const double printSeconds = BestSeconds(BenchSize(5, 1), [&] {
    std::rewind(out);
    session.Run(points[0]);
    // Flushing inside the timed run charges it for the bytes still in the stdio buffer.
    std::fflush(out);
  });
  std::fclose(out);
  // One line per point; every run wrote the same lines over the last.
  std::FILE* in = std::fopen("points_bench.txt", "rb");
  int lines = 0;
  // A file that cannot be opened leaves the count at 0, so the check below catches it as well as
  // an empty listing, before the divisions by lines.
  for (int c; in && (c = std::fgetc(in)) != EOF;) lines += c == '\n';
  if (in) std::fclose(in);
  if (lines == 0) {
    std::printf("no points were printed\n");
    return 1;
  }
  std::printf(
      "points of %d traces (%d points): printing %.1f ms, %.2f us per point (goal <= 1 "
      "host, <= 5 Wine); tracing %.1f ms, %.2f us per point\n",
      kTraces, lines, printSeconds * 1e3, printSeconds * 1e6 / lines, traceSeconds * 1e3,
      traceSeconds * 1e6 / lines);
  return 0;
}
