// Writes a run-length (RLE8) BMP file of the given size whose bits are `bitsBytes` bytes of
// encoded runs of 255 pixels and the end-of-bitmap code: a picture of any size, in as many bytes
// as wanted, for the tests that must not keep large files.
//   write_rle_bmp FILE WIDTH HEIGHT BITS-BYTES
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: write_rle_bmp FILE WIDTH HEIGHT BITS-BYTES\n");
    return 2;
  }
  const uint32_t width = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const uint32_t height = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  // An even count of at least the end code.
  const uint32_t bitsBytes = std::max<uint32_t>(2, static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) & ~1u);
  constexpr uint32_t kHeaders = 14 + 40 + 2 * 4;  // file header, information header, two colours

  std::vector<uint8_t> head;
  head.push_back('B');
  head.push_back('M');
  Put32(head, kHeaders + bitsBytes);
  Put32(head, 0);
  Put32(head, kHeaders);
  Put32(head, 40);
  Put32(head, width);
  Put32(head, height);
  Put16(head, 1);
  Put16(head, 8);
  Put32(head, 1);  // BI_RLE8
  Put32(head, bitsBytes);
  Put32(head, 0);
  Put32(head, 0);
  Put32(head, 2);
  Put32(head, 0);
  Put32(head, 0x00FFFFFF);  // colour 0: white
  Put32(head, 0x00000000);  // colour 1: black

  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size();
  std::vector<uint8_t> runs(64 * 1024);
  for (size_t i = 0; i < runs.size(); i += 2) {
    runs[i] = 0xFF;
    runs[i + 1] = 1;
  }
  for (uint32_t left = bitsBytes - 2; written && left > 0;) {
    const uint32_t piece = std::min<uint32_t>(left, static_cast<uint32_t>(runs.size()));
    written = std::fwrite(runs.data(), 1, piece, file) == piece;
    left -= piece;
  }
  const uint8_t end[2] = {0, 1};
  written = written && std::fwrite(end, 1, 2, file) == 2;
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
