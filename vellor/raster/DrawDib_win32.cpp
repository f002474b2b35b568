#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vellor/raster/Dib.h"
#include "vellor/raster/DrawDib.h"

namespace {
// What the system is given instead of the block's own header: it reads no further than this,
// so a header that claims more colours or bits than the block holds cannot take it past the end.
struct DrawingHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

uint32_t Read32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Rewrites a core header as an information header, so that the system sees the colour table
// where our own accessors find it.
void CopyCoreHeader(const BYTE* dib, size_t blockSize, const DibLayout& layout,
                    DrawingHeader& out) {
  out.header.biSize = sizeof(BITMAPINFOHEADER);
  out.header.biWidth = layout.width;
  out.header.biHeight = layout.height;
  out.header.biPlanes = 1;
  out.header.biBitCount = layout.bitCount;
  out.header.biCompression = BI_RGB;
  const uint64_t tableStart = Read32(dib);
  const UINT count = std::min<UINT>(layout.colorCount, 256);
  for (UINT i = 0; i < count; ++i) {
    const uint64_t at = tableStart + 3 * static_cast<uint64_t>(i);
    if (at + 3 > blockSize) break;
    out.colors[i] = RGBQUAD{dib[at], dib[at + 1], dib[at + 2], 0};
  }
  out.header.biClrUsed = count;
}

void CopyInfoHeader(const BYTE* dib, size_t blockSize, const DibLayout& layout,
                    DrawingHeader& out) {
  std::memcpy(&out.header, dib, sizeof out.header);
  out.header.biSize = sizeof out.header;
  // The colour table, or the colour masks of a bit-field picture, as far as the block goes: the
  // masks follow a 40-byte header and are the first fields after those 40 bytes of a later one.
  const size_t from =
      out.header.biCompression == BI_BITFIELDS ? sizeof out.header : layout.headerSize;
  if (from < blockSize)
    std::memcpy(out.colors, dib + from, std::min(sizeof out.colors, blockSize - from));
  out.header.biClrUsed = std::min<UINT>(layout.colorCount, 256);
}

bool PrepareDrawing(const BYTE* dib, size_t blockSize, DrawingHeader& out, const BYTE*& bits) {
  DibLayout layout;
  if (!DescribeDib(dib, blockSize, layout) || layout.width <= 0 || layout.height <= 0) return false;
  std::memset(&out, 0, sizeof out);
  if (layout.infoHeader)
    CopyInfoHeader(dib, blockSize, layout, out);
  else
    CopyCoreHeader(dib, blockSize, layout, out);

  const DWORD compression = out.header.biCompression;
  if (compression == BI_RGB || compression == BI_BITFIELDS) {
    const uint64_t bytes = static_cast<uint64_t>(DibRowStride(layout.width, layout.bitCount)) *
                           static_cast<uint64_t>(layout.height);
    if (bytes == 0 || bytes > layout.bitsAvailable) return false;
    out.header.biSizeImage = static_cast<DWORD>(bytes);
  } else {
    // Run-length data are decoded no further than the image size.
    if (layout.bitsAvailable == 0) return false;
    out.header.biSizeImage = static_cast<DWORD>(layout.bitsAvailable);
  }
  bits = dib + layout.bitsOffset;
  return true;
}
}  // namespace

int DrawDib(HDC dc, const RECT& destination, HGLOBAL dib, const RECT& source, CPalette* palette) {
  if (!dib) return 0;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
  DrawingHeader header;
  const BYTE* bits = nullptr;
  if (!bytes || !PrepareDrawing(bytes, GlobalSize(dib), header, bits)) {
    GlobalUnlock(dib);
    return 0;
  }

  HPALETTE previous = nullptr;
  if (palette && palette->GetSafeHandle()) previous = ::SelectPalette(dc, *palette, TRUE);

  const auto* info = reinterpret_cast<const BITMAPINFO*>(&header);
  const int destinationWidth = destination.right - destination.left;
  const int destinationHeight = destination.bottom - destination.top;
  const int sourceWidth = source.right - source.left;
  const int sourceHeight = source.bottom - source.top;
  const LONG height = header.header.biHeight;
  int lines;
  if (destinationWidth == sourceWidth && destinationHeight == sourceHeight) {
    lines = ::SetDIBitsToDevice(dc, destination.left, destination.top, destinationWidth,
                                destinationHeight, source.left, height - source.bottom, 0,
                                static_cast<UINT>(height), bits, info, DIB_RGB_COLORS);
  } else {
    lines = ::StretchDIBits(dc, destination.left, destination.top, destinationWidth,
                            destinationHeight, source.left, source.top, sourceWidth, sourceHeight,
                            bits, info, DIB_RGB_COLORS, SRCCOPY);
  }

  GlobalUnlock(dib);
  if (previous) ::SelectPalette(dc, previous, TRUE);
  return lines;
}
