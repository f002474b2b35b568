#pragma once
// Packed DIBs and BMP files made byte by byte for the tests: one builder for the host, Wine and
// GUI tests. The header is written field by field, little-endian, as the file formats fix it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/Win32Base.h"

struct TestDib {
  int32_t width = 1;
  int32_t height = 1;  // as written; negative for a top-down picture
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;      // as written; 0 means all that the bit count allows
  bool coreHeader = false;      // the 12-byte header, with 3-byte colour entries
  std::vector<RGBQUAD> colors;  // the start of the colour table; the rest of it is zero
  std::vector<BYTE> bits;       // as stored, bottom row first for a bottom-up picture

  // Bytes of one uncompressed row, padded to four.
  size_t Stride() const { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }
  size_t Rows() const { return static_cast<size_t>(height < 0 ? -height : height); }
  // Zeroed bits for every row of an uncompressed picture.
  TestDib& ZeroBits() {
    bits.assign(Stride() * Rows(), 0);
    return *this;
  }
  // Colour index `value` (1, 4 or 8 bits) at column `x` of row `y` counted from the top, of a
  // bottom-up picture with its bits in place.
  void SetIndex(int32_t x, int32_t y, BYTE value) {
    BYTE* row = bits.data() + Stride() * (Rows() - 1 - static_cast<size_t>(y));
    const size_t at = static_cast<size_t>(x) * bitCount / 8;
    if (bitCount == 8) {
      row[at] = value;
    } else {
      const int perByte = 8 / bitCount;
      const int shift = (perByte - 1 - x % perByte) * bitCount;
      const BYTE mask = static_cast<BYTE>(((1 << bitCount) - 1) << shift);
      row[at] = static_cast<BYTE>((row[at] & ~mask) | ((value << shift) & mask));
    }
  }
  // Blue, green and red at (x, y) of a bottom-up 24-bit picture.
  void SetColor(int32_t x, int32_t y, BYTE red, BYTE green, BYTE blue) {
    BYTE* pixel =
        bits.data() + Stride() * (Rows() - 1 - static_cast<size_t>(y)) + 3 * static_cast<size_t>(x);
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
  }

  // Entries of the colour table: colorsUsed, or all that 1, 4 and 8 bits allow.
  size_t TableEntries() const {
    if (colorsUsed) return colorsUsed;
    return bitCount <= 8 ? size_t{1} << bitCount : 0;
  }
  // The header alone.
  std::vector<BYTE> Header() const {
    std::vector<BYTE> out;
    if (coreHeader) {
      Put(out, 12, 4);
      Put(out, static_cast<uint16_t>(width), 2);
      Put(out, static_cast<uint16_t>(height), 2);
      Put(out, 1, 2);
      Put(out, bitCount, 2);
      return out;
    }
    Put(out, 40, 4);
    Put(out, static_cast<uint32_t>(width), 4);
    Put(out, static_cast<uint32_t>(height), 4);
    Put(out, 1, 2);
    Put(out, bitCount, 2);
    Put(out, compression, 4);
    Put(out, 0, 4);  // image size
    Put(out, 0, 4);  // resolutions
    Put(out, 0, 4);
    Put(out, colorsUsed, 4);
    Put(out, 0, 4);  // important colours
    return out;
  }
  // Header, colour table and bits: the packed DIB.
  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> out = Header();
    const size_t entrySize = coreHeader ? 3 : 4;
    for (size_t i = 0; i < TableEntries(); ++i) {
      const RGBQUAD color = i < colors.size() ? colors[i] : RGBQUAD{0, 0, 0, 0};
      out.push_back(color.rgbBlue);
      out.push_back(color.rgbGreen);
      out.push_back(color.rgbRed);
      if (entrySize == 4) out.push_back(0);
    }
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
  }
  // Offset of the bits in a BMP file of this picture.
  uint32_t FileBitsOffset() const {
    return static_cast<uint32_t>(14 + Header().size() + TableEntries() * (coreHeader ? 3 : 4));
  }

  static void Put(std::vector<BYTE>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
  }
};

// A BMP file: the 14-byte file header, with the bits offset as given, then the packed DIB.
inline std::vector<BYTE> TestBmpFile(const std::vector<BYTE>& dib, uint32_t bitsOffset) {
  std::vector<BYTE> file{'B', 'M'};
  TestDib::Put(file, static_cast<uint32_t>(14 + dib.size()), 4);
  TestDib::Put(file, 0, 4);
  TestDib::Put(file, bitsOffset, 4);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}
