#include "vellor/raster/BmpReader.h"

#include <cstdint>

namespace {
constexpr UINT kFileHeaderSize = 14;
constexpr uint16_t kBitmapType = 0x4D42;  // "BM"
}  // namespace

HGLOBAL ReadBmpFile(CFile& file) {
  const uint32_t length = file.GetLength();
  BYTE header[kFileHeaderSize];
  if (file.Read(header, kFileHeaderSize) != kFileHeaderSize) return nullptr;
  if (static_cast<uint16_t>(header[0] | (header[1] << 8)) != kBitmapType) return nullptr;
  // A file of the header alone would leave a block of zeros that reads as an empty picture.
  if (length <= kFileHeaderSize) return nullptr;

  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
  if (!block) return nullptr;
  const UINT wanted = length - kFileHeaderSize;
  void* bytes = GlobalLock(block);
  if (!bytes) {
    GlobalFree(block);
    return nullptr;
  }
  UINT got = 0;
  try {
    got = file.Read(bytes, wanted);
  } catch (...) {
    GlobalUnlock(block);
    GlobalFree(block);
    throw;
  }
  GlobalUnlock(block);
  if (got != wanted) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}
