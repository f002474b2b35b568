/*
 * Builds a logical palette from a packed DIB's colour table. MakeDibPalette holds the lock while
 * MakePaletteFromTable checks that the header and the whole table lie in the block, copies the
 * colours into a temporary description and creates the palette from it.
 */
#include "vellor/raster/DibPalette.h"

#include <cstdint>
#include <vector>

#include "vellor/raster/Dib.h"

namespace {
constexpr WORD kPaletteVersion = 0x300;

uint32_t HeaderSize(const BYTE* dib) {
  return static_cast<uint32_t>(dib[0]) | (static_cast<uint32_t>(dib[1]) << 8) |
         (static_cast<uint32_t>(dib[2]) << 16) | (static_cast<uint32_t>(dib[3]) << 24);
}

BOOL MakePaletteFromTable(const BYTE* dib, size_t blockSize, CPalette& palette) {
  if (!DibHeaderFits(dib, blockSize)) return FALSE;
  const WORD count = DibColorCount(dib);
  if (count == 0) return FALSE;
  // Every entry must lie inside the block; the count alone may claim up to 65535 of them.
  const uint64_t entrySize = DibIsInfoHeader(dib) ? 4 : 3;
  const uint64_t tableStart = HeaderSize(dib);
  if (tableStart + entrySize * count > blockSize) return FALSE;

  // LOGPALETTE already contains one entry, so only count - 1 more are added; the count is known to
  // be nonzero here.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
  description->palVersion = kPaletteVersion;
  description->palNumEntries = count;
  PALETTEENTRY* entries = description->palPalEntry;
  const BYTE* table = dib + tableStart;
  // Colours are stored blue first; stepping by the entry size passes over the fourth byte of an
  // information header's entries.
  for (WORD i = 0; i < count; ++i, table += entrySize) {
    entries[i].peBlue = table[0];
    entries[i].peGreen = table[1];
    entries[i].peRed = table[2];
    entries[i].peFlags = 0;
  }
  return palette.CreatePalette(description);
}
}  // namespace

BOOL MakeDibPalette(HGLOBAL dib, CPalette& palette) {
  if (!dib) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
  const BOOL made = bytes && MakePaletteFromTable(bytes, GlobalSize(dib), palette);
  GlobalUnlock(dib);
  return made;
}
