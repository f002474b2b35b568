// Writes a run-length (RLE8) BMP file of the given size whose bits are `bitsBytes` bytes of
// encoded runs of 255 pixels and the end-of-bitmap code: a picture of any size, in as many bytes
// as wanted, for the tests that must not keep large files.
//   write_rle_bmp FILE WIDTH HEIGHT BITS-BYTES
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/TestDib.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: write_rle_bmp FILE WIDTH HEIGHT BITS-BYTES\n");
    return 2;
  }
  TestDib dib;
  dib.width = static_cast<int32_t>(std::strtol(argv[2], nullptr, 10));
  dib.height = static_cast<int32_t>(std::strtol(argv[3], nullptr, 10));
  dib.compression = BI_RLE8;
  dib.colorsUsed = 2;
  dib.colors = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  // An even count, ending with the end code.
  const size_t bitsBytes = std::strtoul(argv[4], nullptr, 10) / 2 * 2;
  dib.bits.resize(bitsBytes < 2 ? 2 : bitsBytes);
  for (size_t at = 0; at + 2 < dib.bits.size(); at += 2) {
    dib.bits[at] = 0xFF;
    dib.bits[at + 1] = 1;
  }
  dib.bits[dib.bits.size() - 2] = 0;
  dib.bits[dib.bits.size() - 1] = 1;

  const std::vector<BYTE> file = TestBmpFile(dib.Bytes(), dib.FileBitsOffset());
  std::FILE* out = std::fopen(argv[1], "wb");
  const bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
  if (!out || std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
