#pragma once
// Packed DIBs made byte by byte for the tests: a header, a colour table and the given bits.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/common/Win32Base.h"
#include "tests/support/TestDib.h"

struct DibFields {
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  bool coreHeader = false;
};

inline void Put16(std::vector<BYTE>& out, size_t at, uint16_t v) {
  out[at] = static_cast<BYTE>(v);
  out[at + 1] = static_cast<BYTE>(v >> 8);
}

inline void Put32(std::vector<BYTE>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// Header, a zero colour table of the size the header implies, then `bits`.
inline std::vector<BYTE> MakeDib(const DibFields& fields, const std::vector<BYTE>& bits) {
  TestDib dib;
  dib.width = fields.width;
  dib.height = fields.height;
  dib.bitCount = fields.bitCount;
  dib.compression = fields.compression;
  dib.colorsUsed = fields.colorsUsed;
  dib.coreHeader = fields.coreHeader;
  dib.bits = bits;
  return dib.Bytes();
}
