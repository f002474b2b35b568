#include "vellor/raster/PcxReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vellor/raster/Dib.h"

namespace {
constexpr int32_t kDataOffset = 128;
constexpr size_t kHeaderSize = 128;
constexpr int32_t kPaletteBytes = 768;
constexpr UINT kLongestRun = 63;

int16_t Read16(const BYTE* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

struct PcxLayout {
  WORD bitCount = 0;
  LONG width = 0;
  LONG height = 0;
  UINT bytesPerLine = 0;  // decoded bytes of each row in the file
  uint32_t stride = 0;    // bytes of each row in the DIB
  UINT colorCount = 0;
};

// Refuses, before anything is allocated, every header whose picture cannot be read back or
// whose data could not be in a file of `fileLength` bytes.
bool ReadLayout(const BYTE* header, int64_t fileLength, PcxLayout& layout) {
  const BYTE bitCount = header[3];
  if (bitCount != 1 && bitCount != 8) return false;
  // The planes of a 16-colour or true-colour file would come out as garbage.
  if (header[65] > 1) return false;
  const int32_t xMin = Read16(header + 4), yMin = Read16(header + 6);
  const int32_t xMax = Read16(header + 8), yMax = Read16(header + 10);
  const int32_t bytesPerLine = Read16(header + 66);
  if (xMax < xMin || yMax < yMin || bytesPerLine <= 0) return false;

  layout.bitCount = bitCount;
  layout.width = xMax - xMin + 1;
  layout.height = yMax - yMin + 1;
  layout.bytesPerLine = static_cast<UINT>(bytesPerLine);
  layout.colorCount = 1u << bitCount;
  // Rows shorter than the width would leave the DIB's rows past the end of the block.
  const uint64_t widthBytes = (static_cast<uint64_t>(layout.width) * bitCount + 7) / 8;
  if (layout.bytesPerLine < widthBytes) return false;
  layout.stride = DibRowStride(layout.width, bitCount);

  // Two coded bytes give at most 63 decoded ones, so the data of a genuine file take at least
  // 2 / 63 of the decoded size; this keeps the block in proportion to the file.
  const uint64_t decoded = static_cast<uint64_t>(layout.height) * layout.bytesPerLine;
  const uint64_t leastCoded = (2 * decoded + kLongestRun - 1) / kLongestRun;
  if (fileLength < kDataOffset || static_cast<uint64_t>(fileLength - kDataOffset) < leastCoded)
    return false;
  if (bitCount == 8 && fileLength < kDataOffset + kPaletteBytes) return false;
  return true;
}

uint64_t BlockSize(const PcxLayout& layout) {
  return kInfoHeaderSize + layout.colorCount * sizeof(RGBQUAD) +
         static_cast<uint64_t>(layout.stride) * static_cast<uint64_t>(layout.height);
}

void WriteInfoHeader(BYTE* dib, const PcxLayout& layout) {
  BITMAPINFOHEADER header;
  std::memset(&header, 0, sizeof header);
  header.biSize = kInfoHeaderSize;
  header.biWidth = layout.width;
  header.biHeight = layout.height;
  header.biPlanes = 1;
  header.biBitCount = layout.bitCount;
  header.biCompression = BI_RGB;
  std::memcpy(dib, &header, sizeof header);
}

// Decodes the rows, top row first into the block's last row. A row keeps the first `stride`
// of its decoded bytes (all of them in every usual file) and is padded with zeros; the rest of
// a run that goes past the row's end carries on into the next row.
bool DecodeRows(std::FILE* file, const PcxLayout& layout, BYTE* bits) {
  const UINT kept = std::min<UINT>(layout.bytesPerLine, layout.stride);
  BYTE value = 0;
  UINT pending = 0;
  for (LONG row = layout.height - 1; row >= 0; --row) {
    BYTE* out = bits + static_cast<size_t>(row) * layout.stride;
    UINT filled = 0;
    while (filled < layout.bytesPerLine) {
      if (pending == 0) {
        if (!ReadPcxRun(file, value, pending)) return false;
        continue;
      }
      const UINT take = std::min(pending, layout.bytesPerLine - filled);
      if (filled < kept) std::memset(out + filled, value, std::min(take, kept - filled));
      filled += take;
      pending -= take;
    }
    std::memset(out + kept, 0, layout.stride - kept);
  }
  return true;
}

HGLOBAL ReadOpenFile(std::FILE* file) {
  BYTE header[kHeaderSize];
  if (std::fread(header, 1, kHeaderSize, file) != kHeaderSize) return nullptr;
  if (std::fseek(file, 0, SEEK_END) != 0) return nullptr;
  const int64_t fileLength = std::ftell(file);
  if (fileLength < 0 || std::fseek(file, kDataOffset, SEEK_SET) != 0) return nullptr;

  PcxLayout layout;
  if (!ReadLayout(header, fileLength, layout)) return nullptr;
  const uint64_t size = BlockSize(layout);
  if (size > SIZE_MAX) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
  if (!block) return nullptr;
  auto* dib = static_cast<BYTE*>(GlobalLock(block));
  bool read = dib != nullptr;
  if (read) {
    WriteInfoHeader(dib, layout);
    auto* table = reinterpret_cast<RGBQUAD*>(dib + kInfoHeaderSize);
    if (layout.bitCount == 8) {
      read = ReadPcxPalette(file, table) != FALSE;
    } else {
      table[0] = RGBQUAD{0, 0, 0, 0};
      table[1] = RGBQUAD{255, 255, 255, 0};
    }
    read = read &&
           DecodeRows(file, layout, dib + kInfoHeaderSize + layout.colorCount * sizeof(RGBQUAD));
  }
  GlobalUnlock(block);
  if (!read) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}
}  // namespace

BOOL ReadPcxRun(std::FILE* file, BYTE& data, UINT& count) {
  const int first = std::fgetc(file);
  if (first == EOF) return FALSE;
  if ((first & 0xC0) != 0xC0) {
    data = static_cast<BYTE>(first);
    count = 1;
    return TRUE;
  }
  const int repeated = std::fgetc(file);
  if (repeated == EOF) return FALSE;
  data = static_cast<BYTE>(repeated);
  count = static_cast<UINT>(first & 0x3F);
  return TRUE;
}

BOOL ReadPcxPalette(std::FILE* file, RGBQUAD* colorTable) {
  BYTE triples[kPaletteBytes];
  if (std::fseek(file, -kPaletteBytes, SEEK_END) != 0) return FALSE;
  if (std::fread(triples, 1, sizeof triples, file) != sizeof triples) return FALSE;
  for (int i = 0; i < 256; ++i) {
    colorTable[i].rgbRed = triples[3 * i];
    colorTable[i].rgbGreen = triples[3 * i + 1];
    colorTable[i].rgbBlue = triples[3 * i + 2];
    colorTable[i].rgbReserved = 0;
  }
  return std::fseek(file, kDataOffset, SEEK_SET) == 0;
}

HGLOBAL ReadPcxFile(const char* path) {
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return nullptr;
  HGLOBAL dib = ReadOpenFile(file);
  std::fclose(file);
  return dib;
}
