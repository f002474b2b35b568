// A device-dependent bitmap as the clipboard holds it, turned into an 8-bit packed DIB under the
// real GDI: header, colour table and every pixel's index checked.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "vellor/raster/DibFromDdb.h"

namespace {

// A bitmap compatible with the screen, painted pixel by pixel, as another program would put it
// on the clipboard.
HBITMAP ScreenBitmap(int width, int height, const std::vector<COLORREF>& pixels) {
  HDC screen = GetDC(nullptr);
  // The bitmap takes its format from the screen's context. A fresh memory context holds a
  // monochrome bitmap and would give a monochrome one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(memory, x, y, pixels[y * width + x]);
  // The bitmap has to leave the context before the caller can hand it to another one or delete it.
  // The caller owns it from here.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// LOGPALETTE already holds one entry, so the buffer has room for one more than is used. The vector
// starts zeroed, which leaves peFlags at 0. The caller deletes the palette.
HPALETTE MakePalette(const std::vector<COLORREF>& colours) {
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    logical->palPalEntry[i].peRed = GetRValue(colours[i]);
    logical->palPalEntry[i].peGreen = GetGValue(colours[i]);
    logical->palPalEntry[i].peBlue = GetBValue(colours[i]);
  }
  return CreatePalette(logical);
}

// A copy of a packed DIB's parts, so the checks can go on after the global block is unlocked.
struct ConvertedDib {
  BITMAPINFOHEADER header = {};
  std::vector<RGBQUAD> table;
  std::vector<BYTE> pixels;
  SIZE_T blockSize = 0;
};

// Finds the parts by the header's own counts: the table follows the header and the pixels follow
// the table. With 4 colours the pixels start at 40 + 4 * 4 = 56. biClrUsed and biSizeImage must
// therefore be filled in, since a 0 would give an empty table or no pixels.
ConvertedDib Read(HGLOBAL block) {
  ConvertedDib dib;
  dib.blockSize = GlobalSize(block);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::memcpy(&dib.header, bytes, sizeof(dib.header));
  const auto* table = reinterpret_cast<const RGBQUAD*>(bytes + sizeof(BITMAPINFOHEADER));
  dib.table.assign(table, table + dib.header.biClrUsed);
  const BYTE* pixels = bytes + sizeof(BITMAPINFOHEADER) + dib.header.biClrUsed * sizeof(RGBQUAD);
  dib.pixels.assign(pixels, pixels + dib.header.biSizeImage);
  GlobalUnlock(block);
  return dib;
}

// RGBQUAD stores blue first and COLORREF keeps red in the low byte, so the two are compared by
// channel. The reserved byte is dropped here.
COLORREF ColourOf(const RGBQUAD& entry) { return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue); }

// Every pixel, read through the colour table, is the colour painted there (rows bottom-up).
void ExpectPixels(const ConvertedDib& dib, int width, int height,
                  const std::vector<COLORREF>& painted) {
  // Rows are padded to whole 32-bit units: 5 columns give (40 + 31) / 32 = 2 units, so 8 bytes.
  const int stride = ((8 * width + 31) / 32) * 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With 3 rows of 8 bytes, the top row y = 0 is stored row 2 and starts at byte 16.
      const BYTE index = dib.pixels[(height - 1 - y) * stride + x];
      // Stops this helper before the index is used to read past the table's end.
      ASSERT_LT(index, dib.table.size()) << x << "," << y;
      EXPECT_EQ(ColourOf(dib.table[index]), painted[y * width + x]) << x << "," << y;
    }
}

// The colour count is both the expected biClrUsed and part of the block's expected size.
void ExpectHeader(const ConvertedDib& dib, int width, int height, DWORD colours) {
  const DWORD imageSize = height * (((8 * width + 31) / 32) * 4);
  EXPECT_EQ(dib.header.biSize, 40u);
  EXPECT_EQ(dib.header.biWidth, width);
  EXPECT_EQ(dib.header.biHeight, height);
  EXPECT_EQ(dib.header.biPlanes, 1);
  EXPECT_EQ(dib.header.biBitCount, 8);
  EXPECT_EQ(dib.header.biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(dib.header.biSizeImage, imageSize);
  EXPECT_EQ(dib.header.biXPelsPerMeter, 0);
  EXPECT_EQ(dib.header.biYPelsPerMeter, 0);
  EXPECT_EQ(dib.header.biClrUsed, colours);
  EXPECT_EQ(dib.header.biClrImportant, 0u);
  // The block must hold the three parts and no spare byte: 4 x 2 pixels with 4 colours make 40 +
  // 16 + 8 = 64.
  EXPECT_EQ(dib.blockSize, 40 + colours * 4 + imageSize);
}

TEST(DibFromDdb, WithoutPaletteTheDefaultPaletteIsTheColourTable) {
  HPALETTE standard = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  WORD count = 0;
  // For a palette GetObject stores a WORD, the number of entries, so the test does not assume how
  // many there are.
  ASSERT_TRUE(GetObjectA(standard, sizeof(count), &count));
  std::vector<PALETTEENTRY> entries(count);
  GetPaletteEntries(standard, 0, count, entries.data());

  // Five columns (rows padded to 8 bytes) of colours the default palette holds.
  const int width = 5, height = 3;
  std::vector<COLORREF> painted;
  for (int i = 0; i < width * height; ++i) {
    // The step of 7 spreads the picks over the table and the remainder keeps them inside it. With
    // 20 entries the picks run 0, 7, 14, 1, 8 and so on, without a repeat in 15 pixels.
    const PALETTEENTRY& e = entries[(i * 7) % count];
    painted.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
  }
  HBITMAP bitmap = ScreenBitmap(width, height, painted);
  HGLOBAL block = DibFromDdb(bitmap, nullptr);
  ASSERT_NE(block, nullptr);
  const ConvertedDib dib = Read(block);
  ExpectHeader(dib, width, height, count);
  ASSERT_EQ(dib.table.size(), count);
  for (WORD k = 0; k < count; ++k) {
    EXPECT_EQ(ColourOf(dib.table[k]), RGB(entries[k].peRed, entries[k].peGreen, entries[k].peBlue))
        << k;
    // Checked apart because ColourOf leaves this byte out.
    EXPECT_EQ(dib.table[k].rgbReserved, 0);
  }
  ExpectPixels(dib, width, height, painted);
  // The returned block belongs to the caller. The stock palette is the system's and is not
  // deleted.
  GlobalFree(block);
  DeleteObject(bitmap);
}

TEST(DibFromDdb, ThePalettesColoursBecomeTheTableAndThePixelsIndexIt) {
  const std::vector<COLORREF> colours = {RGB(10, 20, 30), RGB(200, 100, 50), RGB(0, 255, 0),
                                         RGB(255, 255, 255)};
  HPALETTE palette = MakePalette(colours);
  const int width = 4, height = 2;
  // The second row is the first one reversed, so a picture with its rows swapped would not match.
  const std::vector<COLORREF> painted = {colours[0], colours[1], colours[2], colours[3],
                                         colours[3], colours[2], colours[1], colours[0]};
  HBITMAP bitmap = ScreenBitmap(width, height, painted);
  HGLOBAL block = DibFromDdb(bitmap, palette);
  ASSERT_NE(block, nullptr);
  const ConvertedDib dib = Read(block);
  ExpectHeader(dib, width, height, 4);
  for (size_t k = 0; k < colours.size(); ++k) EXPECT_EQ(ColourOf(dib.table[k]), colours[k]) << k;
  ExpectPixels(dib, width, height, painted);
  // The picture is the palette's, in its order: the first pixel of the bottom row is entry 3.
  EXPECT_EQ(dib.pixels[0], 3);
  GlobalFree(block);
  DeleteObject(bitmap);
  DeleteObject(palette);
}

TEST(DibFromDdb, APaletteOfMoreThan256EntriesGivesTheFirst256) {
  std::vector<COLORREF> colours;
  // Red repeats after 256 entries but green does not: entry 5 is (5, 2, 7) and entry 261 is (5,
  // 130, 7).
  for (int i = 0; i < 300; ++i) colours.push_back(RGB(i % 256, i / 2, 7));
  HPALETTE palette = MakePalette(colours);
  HBITMAP bitmap = ScreenBitmap(1, 1, {colours[5]});
  HGLOBAL block = DibFromDdb(bitmap, palette);
  ASSERT_NE(block, nullptr);
  const ConvertedDib dib = Read(block);
  // The table stops at 256 colours, as far as an 8-bit index reaches: 40 + 1024 + 4 = 1068 bytes.
  ExpectHeader(dib, 1, 1, 256);
  EXPECT_EQ(ColourOf(dib.table[255]), colours[255]);
  GlobalFree(block);
  DeleteObject(bitmap);
  DeleteObject(palette);
}

TEST(DibFromDdb, NoBitmapNoPicture) {
  EXPECT_EQ(DibFromDdb(nullptr, nullptr), nullptr);
  // A handle that no longer names a bitmap, as a clipboard whose owner went away may give.
  HBITMAP gone = ScreenBitmap(2, 2, std::vector<COLORREF>(4, RGB(0, 0, 0)));
  DeleteObject(gone);
  EXPECT_EQ(DibFromDdb(gone, nullptr), nullptr);
}

}  // namespace
