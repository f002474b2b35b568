/*
 * Reads a packed DIB's header byte by byte, so neither alignment nor the host's byte order
 * matters, and works out where the colour table ends and the pixel rows begin. The first field
 * selects the information or core layout, and the accessors branch on it. DescribeDib calls them
 * only once DibHeaderFits has passed, then limits the bits to the block.
 */
#include "vellor/raster/Dib.h"

#include <cstring>

namespace {
uint16_t Read16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

DWORD DibHeaderSize(const BYTE* dib) { return Read32(dib); }

BOOL DibIsInfoHeader(const BYTE* dib) {
  const uint32_t size = Read32(dib);
  return size == kInfoHeaderSize || size == kInfoHeaderV4Size || size == kInfoHeaderV5Size;
}

BOOL DibHeaderFits(const BYTE* dib, size_t blockSize) {
  // Four bytes must be there before the size field can be read to choose the layout.
  if (!dib || blockSize < 4) return FALSE;
  return blockSize >= (DibIsInfoHeader(dib) ? Read32(dib) : kCoreHeaderSize);
}

LONG DibWidth(const BYTE* dib) {
  return DibIsInfoHeader(dib) ? static_cast<LONG>(Read32(dib + 4))
                              : static_cast<LONG>(Read16(dib + 4));
}

LONG DibHeight(const BYTE* dib) {
  return DibIsInfoHeader(dib) ? static_cast<LONG>(Read32(dib + 8))
                              : static_cast<LONG>(Read16(dib + 6));
}

// A core header's 16-bit width and height put the depth at 10; the 32-bit ones of an information
// header move it to 14.
WORD DibBitCount(const BYTE* dib) { return Read16(dib + (DibIsInfoHeader(dib) ? 14 : 10)); }

DWORD DibCompression(const BYTE* dib) { return DibIsInfoHeader(dib) ? Read32(dib + 16) : 0; }

WORD DibColorCount(const BYTE* dib) {
  if (DibIsInfoHeader(dib)) {
    // A nonzero colours-used field overrides the depth: an 8-bit picture with 16 colours has a
    // 64-byte table, and its bits start that much after the header.
    const uint32_t used = Read32(dib + 32);
    if (used != 0) return static_cast<WORD>(used);
  }
  switch (DibBitCount(dib)) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

WORD DibColorTableSize(const BYTE* dib) {
  // Only the low 16 bits locate the bits, as for every reader of this layout.
  const uint32_t entrySize = DibIsInfoHeader(dib) ? 4 : 3;
  return static_cast<WORD>(DibColorCount(dib) * entrySize);
}

const BYTE* DibBits(const BYTE* dib) { return dib + Read32(dib) + DibColorTableSize(dib); }

BYTE* DibBits(BYTE* dib) { return dib + Read32(dib) + DibColorTableSize(dib); }

uint32_t DibRowStride(LONG width, WORD bitCount) {
  if (width <= 0) return 0;
  // Rounds up to whole 32-bit units: 5 pixels of 8 bits give (40 + 31) / 32 = 2 units, so 8 bytes.
  const uint64_t bytes = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
  return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
}

bool DescribeDib(const BYTE* dib, size_t blockSize, DibLayout& layout) {
  if (!DibHeaderFits(dib, blockSize)) return false;
  layout.infoHeader = DibIsInfoHeader(dib) != FALSE;
  layout.width = DibWidth(dib);
  layout.height = DibHeight(dib);
  layout.bitCount = DibBitCount(dib);
  layout.compression = DibCompression(dib);
  layout.colorCount = DibColorCount(dib);
  layout.colorTableSize = DibColorTableSize(dib);
  layout.headerSize = Read32(dib);
  // The header size field may claim anything; add in 64 bits so nothing wraps.
  const uint64_t offset = static_cast<uint64_t>(layout.headerSize) + layout.colorTableSize;
  // An offset at or past the end becomes the block size, so the subtraction below gives 0 instead
  // of wrapping.
  layout.bitsOffset = offset < blockSize ? static_cast<size_t>(offset) : blockSize;
  layout.bitsAvailable = blockSize - layout.bitsOffset;
  return true;
}

HGLOBAL DuplicateGlobal(HGLOBAL block) {
  if (!block) return nullptr;
  const SIZE_T size = GlobalSize(block);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!copy) return nullptr;
  const void* from = GlobalLock(block);
  void* to = GlobalLock(copy);
  if (from && to) std::memcpy(to, from, size);
  GlobalUnlock(copy);
  GlobalUnlock(block);
  // Nothing was copied unless both locks succeeded, so the zero-filled block is freed rather than
  // passed off as a copy.
  if (!from || !to) {
    GlobalFree(copy);
    return nullptr;
  }
  return copy;
}
