#pragma once
// The packed device-independent bitmap: header, colour table and bottom-up pixel rows in one
// block of global memory.
//
// The classic accessors take the block's first byte and trust its header; they are only to be
// called on a block that holds at least its header (DibHeaderFits). DescribeDib does the same
// arithmetic with every offset checked against the block's size, for code that walks the bits.
#include <cstddef>
#include <cstdint>

#include "platform/common/Win32Base.h"

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kCoreHeaderSize = 12;
// The later information headers, which today's programs write by default: they begin with the
// same 40 bytes and keep the colour table after their own end.
constexpr DWORD kInfoHeaderV4Size = 108;
constexpr DWORD kInfoHeaderV5Size = 124;

// TRUE when the first `blockSize` bytes hold the whole header the first field announces
// (its own size for an information header, 12 for any other value).
BOOL DibHeaderFits(const BYTE* dib, size_t blockSize);
// The block's first field is 40, 108 or 124: an information header (any other value reads as a
// core header).
BOOL DibIsInfoHeader(const BYTE* dib);
// The first field: where the colour table starts.
DWORD DibHeaderSize(const BYTE* dib);

LONG DibWidth(const BYTE* dib);
LONG DibHeight(const BYTE* dib);
WORD DibBitCount(const BYTE* dib);
DWORD DibCompression(const BYTE* dib);  // 0 for a core header
WORD DibColorCount(const BYTE* dib);
WORD DibColorTableSize(const BYTE* dib);
BYTE* DibBits(BYTE* dib);
const BYTE* DibBits(const BYTE* dib);

// Bytes per row, padded to 4: ((width * bits + 31) / 32) * 4, computed without overflow;
// 0 when the width is not positive or the row would not fit in 32 bits.
uint32_t DibRowStride(LONG width, WORD bitCount);

// Everything a reader of the bits needs, checked against the block.
struct DibLayout {
  LONG width = 0;
  LONG height = 0;
  WORD bitCount = 0;
  DWORD compression = 0;
  WORD colorCount = 0;
  WORD colorTableSize = 0;
  size_t headerSize = 0;     // where the colour table starts (may lie beyond the block)
  size_t bitsOffset = 0;     // from the block's start
  size_t bitsAvailable = 0;  // bytes from bitsOffset to the block's end (0 if beyond it)
  bool infoHeader = false;
};
// FALSE when the block cannot hold its own header.
bool DescribeDib(const BYTE* dib, size_t blockSize, DibLayout& layout);

// A new movable, zero-filled block of the same full size holding a copy of the bytes; null for
// a null handle or when memory runs out.
HGLOBAL DuplicateGlobal(HGLOBAL block);
