#pragma once
// Packed DIBs made byte by byte for the tests: a header, a colour table and the given bits.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/common/win32_base.h"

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
  const size_t headerSize = fields.coreHeader ? 12 : 40;
  size_t colors = fields.colorsUsed;
  if (colors == 0 && fields.bitCount <= 8) colors = size_t{1} << fields.bitCount;
  const size_t table = colors * (fields.coreHeader ? 3 : 4);
  std::vector<BYTE> dib(headerSize + table, 0);
  Put32(dib, 0, static_cast<uint32_t>(headerSize));
  if (fields.coreHeader) {
    Put16(dib, 4, static_cast<uint16_t>(fields.width));
    Put16(dib, 6, static_cast<uint16_t>(fields.height));
    Put16(dib, 8, 1);
    Put16(dib, 10, fields.bitCount);
  } else {
    Put32(dib, 4, static_cast<uint32_t>(fields.width));
    Put32(dib, 8, static_cast<uint32_t>(fields.height));
    Put16(dib, 12, 1);
    Put16(dib, 14, fields.bitCount);
    Put32(dib, 16, fields.compression);
    Put32(dib, 32, fields.colorsUsed);
  }
  dib.insert(dib.end(), bits.begin(), bits.end());
  return dib;
}
