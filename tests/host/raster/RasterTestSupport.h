#pragma once
// Byte-exact packed DIBs and picture files for the raster tests, and the global blocks that
// hold them. Used by the host and the Wine tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/Win32Base.h"
#include "tests/support/TestDib.h"

using Bytes = std::vector<BYTE>;

inline void Put16(Bytes& bytes, uint32_t value) {
  bytes.push_back(static_cast<BYTE>(value));
  bytes.push_back(static_cast<BYTE>(value >> 8));
}
inline void Put32(Bytes& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}
// Byte by byte: an optimising GCC takes the block copy of insert() for one out of bounds.
inline void Append(Bytes& bytes, const Bytes& more) {
  for (BYTE b : more) bytes.push_back(b);
}
// The first `count` bytes.
inline Bytes Truncated(Bytes bytes, size_t count) {
  bytes.resize(count);
  return bytes;
}

inline Bytes InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t colorsUsed = 0,
                        uint32_t compression = 0) {
  TestDib dib;
  dib.width = width;
  dib.height = height;
  dib.bitCount = bitCount;
  dib.colorsUsed = colorsUsed;
  dib.compression = compression;
  return dib.Header();
}

inline Bytes CoreHeader(uint16_t width, uint16_t height, uint16_t bitCount) {
  TestDib dib;
  dib.width = width;
  dib.height = height;
  dib.bitCount = bitCount;
  dib.coreHeader = true;
  return dib.Header();
}

// Entry i of a colour table: blue i, green 255 - i, red i ^ 0x5A, and 0 after an information
// header; every entry differs from its neighbours in all three colours.
inline BYTE TableBlue(int i) { return static_cast<BYTE>(i); }
inline BYTE TableGreen(int i) { return static_cast<BYTE>(255 - i); }
inline BYTE TableRed(int i) { return static_cast<BYTE>(i ^ 0x5A); }
inline Bytes ColorTable(int count, int entrySize) {
  Bytes bytes;
  for (int i = 0; i < count; ++i) {
    bytes.push_back(TableBlue(i));
    bytes.push_back(TableGreen(i));
    bytes.push_back(TableRed(i));
    if (entrySize == 4) bytes.push_back(0);
  }
  return bytes;
}

// A BMP file: the 14-byte file header (bits offset as given) and the packed DIB.
inline Bytes BmpFile(const Bytes& dib, uint32_t bitsOffset = 0) {
  return TestBmpFile(dib, bitsOffset);
}

// A global block that frees itself; holds exactly the given bytes.
class OwnedGlobal {
 public:
  explicit OwnedGlobal(HGLOBAL block = nullptr) : m_block(block) {}
  explicit OwnedGlobal(const Bytes& bytes) : m_block(GlobalAlloc(GMEM_MOVEABLE, bytes.size())) {
    if (!bytes.empty())
      std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(m_block)));
    GlobalUnlock(m_block);
  }
  ~OwnedGlobal() {
    if (m_block) GlobalFree(m_block);
  }
  OwnedGlobal(const OwnedGlobal&) = delete;
  OwnedGlobal& operator=(const OwnedGlobal&) = delete;

  HGLOBAL get() const { return m_block; }
  explicit operator bool() const { return m_block != nullptr; }
  // A copy of the block's bytes.
  Bytes Contents() const {
    if (!m_block) return {};
    const auto* first = static_cast<const BYTE*>(GlobalLock(m_block));
    Bytes bytes(first, first + GlobalSize(m_block));
    GlobalUnlock(m_block);
    return bytes;
  }

 private:
  HGLOBAL m_block;
};

inline std::string FixturePath(const char* name) {
  return std::string(VELLOR_RASTER_FIXTURES) + "/" + name;
}
