#include "vellor/raster/DibFromDdb.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr UINT kMaxColors = 256;
// Header and colour table of the description GetDIBits fills: room for 256 entries of 4 bytes,
// though palette indices take 2.
constexpr size_t kScratchSize = sizeof(BITMAPINFOHEADER) + kMaxColors * sizeof(RGBQUAD);

// The screen's device context with a palette selected and realized, put back on every way out.
class ScreenWithPalette {
 public:
  explicit ScreenWithPalette(HPALETTE palette) : m_dc(::GetDC(nullptr)) {
    if (!m_dc) return;
    m_previous = ::SelectPalette(m_dc, palette, FALSE);
    ::RealizePalette(m_dc);
  }
  ~ScreenWithPalette() {
    if (!m_dc) return;
    if (m_previous) ::SelectPalette(m_dc, m_previous, FALSE);
    ::ReleaseDC(nullptr, m_dc);
  }
  ScreenWithPalette(const ScreenWithPalette&) = delete;
  ScreenWithPalette& operator=(const ScreenWithPalette&) = delete;

  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
  HPALETTE m_previous = nullptr;
};

}  // namespace

HGLOBAL DibFromDdb(HBITMAP bitmap, HPALETTE palette) {
  if (!bitmap) return nullptr;
  if (!palette) palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));

  WORD entries = 0;
  if (!::GetObjectA(palette, sizeof(entries), &entries)) return nullptr;
  const UINT colors = entries < kMaxColors ? entries : kMaxColors;
  BITMAP described = {};
  if (!::GetObjectA(bitmap, sizeof(described), &described)) return nullptr;
  if (described.bmWidth <= 0 || described.bmHeight <= 0) return nullptr;

  const uint64_t stride = ((8 * static_cast<uint64_t>(described.bmWidth) + 31) / 32) * 4;
  const uint64_t imageSize = stride * static_cast<uint64_t>(described.bmHeight);
  const uint64_t tableSize = colors * sizeof(RGBQUAD);
  const uint64_t blockSize = sizeof(BITMAPINFOHEADER) + tableSize + imageSize;
  // What a 32-bit header cannot describe cannot be had either.
  if (blockSize > UINT32_MAX || blockSize > SIZE_MAX) return nullptr;

  BITMAPINFOHEADER header = {};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = described.bmWidth;
  header.biHeight = described.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(imageSize);
  header.biClrUsed = colors;

  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(blockSize));
  if (!block) return nullptr;
  std::unique_ptr<BYTE[]> scratch(new (std::nothrow) BYTE[kScratchSize]());
  auto* bytes = static_cast<BYTE*>(::GlobalLock(block));
  if (!scratch || !bytes) {
    if (bytes) ::GlobalUnlock(block);
    ::GlobalFree(block);
    return nullptr;
  }

  {
    ScreenWithPalette screen(palette);
    std::memcpy(scratch.get(), &header, sizeof(header));
    std::memcpy(bytes, &header, sizeof(header));
    BYTE* pixels = bytes + sizeof(BITMAPINFOHEADER) + tableSize;
    // Each pixel comes back as an entry of the scratch table, and each entry as an index into
    // the realized palette; the pixels then index the palette directly. Bits the system could
    // not give would leave whatever the fresh block held, so there is no picture then.
    if (!::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(described.bmHeight), pixels,
                     reinterpret_cast<BITMAPINFO*>(scratch.get()), DIB_PAL_COLORS)) {
      ::GlobalUnlock(block);
      ::GlobalFree(block);
      return nullptr;
    }
    WORD indices[kMaxColors];
    std::memcpy(indices, scratch.get() + sizeof(BITMAPINFOHEADER), sizeof(indices));
    for (uint64_t i = 0; i < imageSize; ++i) pixels[i] = LOBYTE(indices[pixels[i]]);

    PALETTEENTRY paletteEntries[kMaxColors] = {};
    ::GetPaletteEntries(palette, 0, colors, paletteEntries);
    auto* table = reinterpret_cast<RGBQUAD*>(bytes + sizeof(BITMAPINFOHEADER));
    for (UINT k = 0; k < colors; ++k) {
      table[k].rgbBlue = paletteEntries[k].peBlue;
      table[k].rgbGreen = paletteEntries[k].peGreen;
      table[k].rgbRed = paletteEntries[k].peRed;
      table[k].rgbReserved = 0;
    }
  }
  ::GlobalUnlock(block);
  return block;
}
