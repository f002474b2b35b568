// DrawDib into a memory bitmap under the real GDI, pixels checked.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/CFile.h"
#include "platform/classlib/CPalette.h"
#include "tests/host/raster/NetpbmText.h"
#include "tests/host/raster/RasterTestSupport.h"
#include "vellor/raster/BmpReader.h"
#include "vellor/raster/DibPalette.h"
#include "vellor/raster/DrawDib.h"

namespace {

// Draws packed DIBs with DrawDib and compares the pixels that come out with the colours that went
// in. Most pictures are built byte by byte and handed over in an OwnedGlobal, while the fixtures
// are read from BMP files and compared with a Netpbm text of the same picture. A Canvas takes the
// drawing and starts out in this grey, so a pixel that was not drawn can be told from a drawn one.
// The last test leaves drawing aside and follows the life of a CPalette's GDI handle.
constexpr DWORD kGrey = 0x808080;

// A 32-bit top-down DIB section selected into a memory context, filled with grey.
class Canvas {
 public:
  // Creates the context, the section and the selection in that order, and keeps the bitmap that
  // was selected before for the destructor.
  Canvas(int width, int height) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so row y starts at m_pixels[y * width].
    // At 32 bits a row needs no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap, so m_pixels holds good until the bitmap is deleted.
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pixels = static_cast<DWORD*>(bits);
    m_previous = SelectObject(m_dc, m_bitmap);
    for (int i = 0; i < width * height; ++i) m_pixels[i] = kGrey;
  }
  // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
  // into a context.
  ~Canvas() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  // A copy would release the same context and bitmap a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return m_dc; }
  // 0xRRGGBB
  DWORD At(int x, int y) const {
    // GDI may hold drawing calls back in a batch. They have to be carried out before the section's
    // memory is read directly.
    GdiFlush();
    // The top byte of a 32-bit pixel carries no colour here and is masked off.
    return m_pixels[y * m_width + x] & 0xFFFFFF;
  }
  bool AllGrey() const {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if (At(x, y) != kGrey) return false;
    return true;
  }

 private:
  int m_width, m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
  DWORD* m_pixels = nullptr;
};

// Builds the value a 32-bit DIB pixel has, with red in the high byte and blue in the low one. This
// is the reverse of COLORREF, so the RGB macro would not match Canvas::At.
DWORD Rgb(BYTE red, BYTE green, BYTE blue) {
  return (DWORD(red) << 16) | (DWORD(green) << 8) | blue;
}
DWORD TableColor(int i) { return Rgb(TableRed(i), TableGreen(i), TableBlue(i)); }

// 4 x 2, 8 bits: top row indices 1 2 3 4, bottom row 5 6 7 8; rows are stored bottom first.
Bytes EightBitPicture(size_t padding = 0) {
  Bytes dib = InfoHeader(4, 2, 8, 16);
  Append(dib, ColorTable(16, 4));
  Append(dib, {5, 6, 7, 8, 1, 2, 3, 4});
  // Spare bytes after the pixels make the block larger than its picture.
  dib.resize(dib.size() + padding, 0xAB);
  return dib;
}
// The index stored at a place counted from the top left: (0, 0) gives 1 and (3, 1) gives 1 + 3 + 4
// = 8.
int EightBitIndex(int x, int y) { return 1 + x + 4 * y; }

RECT Rect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

TEST(DrawDibTest, EqualRectanglesCopyTheBitsUnscaled) {
  // The second round has 37 spare bytes, so pixels looked for from the end of the block would be
  // found in the wrong place.
  for (size_t padding : {size_t(0), size_t(37)}) {
    OwnedGlobal dib(EightBitPicture(padding));
    Canvas canvas(8, 6);
    EXPECT_EQ(DrawDib(canvas.dc(), Rect(2, 3, 6, 5), dib.get(), Rect(0, 0, 4, 2), nullptr), 2);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        // The right and bottom edges lie outside the rectangle. The last pixel drawn is (5, 4),
        // which is picture pixel (3, 1) with index 8.
        const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
        EXPECT_EQ(canvas.At(x, y), inside ? TableColor(EightBitIndex(x - 2, y - 3)) : kGrey)
            << x << ", " << y << " padding " << padding;
      }
  }
}

TEST(DrawDibTest, OtherDestinationSizesStretch) {
  OwnedGlobal dib(EightBitPicture());
  Canvas canvas(8, 4);
  // This mode repeats pixels without blending them, so doubling the size gives exact 2 x 2
  // squares: (7, 3) comes from (3, 1).
  SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  EXPECT_NE(DrawDib(canvas.dc(), Rect(0, 0, 8, 4), dib.get(), Rect(0, 0, 4, 2), nullptr), 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(canvas.At(x, y), TableColor(EightBitIndex(x / 2, y / 2))) << x << ", " << y;
}

TEST(DrawDibTest, CoreHeaderAndTrueColourPicturesDraw) {
  // 3 x 1 core 4-bit: indices 1 2 3 from 3-byte entries; 2 x 1 true colour.
  Bytes core = CoreHeader(3, 1, 4);
  Append(core, ColorTable(16, 3));
  // Two pixels share a byte, the left one in the high half: 0x12 is 1 then 2, and 0x30 is 3 and an
  // unused half. Two zero bytes fill the row to 4.
  Append(core, {0x12, 0x30, 0, 0});
  Bytes rgb = InfoHeader(2, 1, 24);
  // The bytes of a pixel are blue, green, red, so the first one is red 0x30, green 0x20, blue
  // 0x10. Two bytes pad the row from 6 to 8.
  Append(rgb, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0});
  OwnedGlobal coreDib(core), rgbDib(rgb);
  Canvas canvas(3, 2);
  EXPECT_EQ(DrawDib(canvas.dc(), Rect(0, 0, 3, 1), coreDib.get(), Rect(0, 0, 3, 1), nullptr), 1);
  EXPECT_EQ(DrawDib(canvas.dc(), Rect(0, 1, 2, 2), rgbDib.get(), Rect(0, 0, 2, 1), nullptr), 1);
  EXPECT_EQ(canvas.At(0, 0), TableColor(1));
  EXPECT_EQ(canvas.At(1, 0), TableColor(2));
  EXPECT_EQ(canvas.At(2, 0), TableColor(3));
  EXPECT_EQ(canvas.At(0, 1), Rgb(0x30, 0x20, 0x10));
  EXPECT_EQ(canvas.At(1, 1), Rgb(0x60, 0x50, 0x40));
}

TEST(DrawDibTest, RunLengthBitsDraw) {
  // 3 x 2 RLE8: bottom row 5 5 5, top row 7 7 at columns 0 and 1.
  Bytes rle = InfoHeader(3, 2, 8, 16, BI_RLE8);
  Append(rle, ColorTable(16, 4));
  // Pairs of count and index: three 5s, end of line, two 7s, end of bitmap. The data gives no
  // value for the top row's third pixel, and the test does not check it.
  Append(rle, {0x03, 0x05, 0x00, 0x00, 0x02, 0x07, 0x00, 0x01});
  OwnedGlobal dib(rle);
  Canvas canvas(3, 2);
  DrawDib(canvas.dc(), Rect(0, 0, 3, 2), dib.get(), Rect(0, 0, 3, 2), nullptr);
  EXPECT_EQ(canvas.At(0, 0), TableColor(7));
  EXPECT_EQ(canvas.At(1, 0), TableColor(7));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.At(x, 1), TableColor(5)) << x;
}

TEST(DrawDibTest, DrawsNothingForANullHandleOrBitsTheBlockDoesNotHold) {
  Bytes cut = EightBitPicture();
  // The last 4 bytes are one whole row, so the header promises more than the block holds.
  cut.resize(cut.size() - 4);
  Bytes topDown = EightBitPicture();
  // The height is the 32-bit field at offset 8, low byte first: FE FF FF FF is -2, a top-down
  // picture.
  topDown[8] = 0xFE, topDown[9] = topDown[10] = topDown[11] = 0xFF;  // height -2
  OwnedGlobal cutDib(cut), topDownDib(topDown), headerOnly(Truncated(EightBitPicture(), 20));
  Canvas canvas(4, 2);
  const RECT all = Rect(0, 0, 4, 2);
  EXPECT_EQ(DrawDib(canvas.dc(), all, nullptr, all, nullptr), 0);
  EXPECT_EQ(DrawDib(canvas.dc(), all, cutDib.get(), all, nullptr), 0);
  // The larger destination asks for stretching, so the cut block has to be refused there as well
  // as in a plain copy.
  EXPECT_EQ(DrawDib(canvas.dc(), Rect(0, 0, 8, 4), cutDib.get(), all, nullptr), 0);
  EXPECT_EQ(DrawDib(canvas.dc(), all, topDownDib.get(), all, nullptr), 0);
  EXPECT_EQ(DrawDib(canvas.dc(), all, headerOnly.get(), all, nullptr), 0);
  // A result of 0 does not show by itself that the canvas was left alone.
  EXPECT_TRUE(canvas.AllGrey());
}

TEST(DrawDibTest, APaletteIsSelectedForTheCallAndThePreviousOnePutBack) {
  OwnedGlobal dib(EightBitPicture());
  CPalette palette;
  ASSERT_TRUE(MakeDibPalette(dib.get(), palette));
  ASSERT_NE(palette.GetSafeHandle(), nullptr);
  Canvas canvas(4, 2);
  // Taken before the call, so the check holds whatever palette a new context starts with.
  const HGDIOBJ before = GetCurrentObject(canvas.dc(), OBJ_PAL);
  EXPECT_EQ(DrawDib(canvas.dc(), Rect(0, 0, 4, 2), dib.get(), Rect(0, 0, 4, 2), &palette), 2);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PAL), before);
  EXPECT_EQ(canvas.At(3, 1), TableColor(8));
}

// A BMP file and the Netpbm text that gives its expected pixels.
struct DrawnFixture {
  const char* picture;
  const char* source;
};

// GoogleTest finds this by the argument's type and prints the picture's name for a parameter, so
// it has to stay in the struct's namespace.
void PrintTo(const DrawnFixture& f, std::ostream* out) { *out << f.picture; }

class DrawDibFixtureTest : public ::testing::TestWithParam<DrawnFixture> {};

TEST_P(DrawDibFixtureTest, RealEncoderPicturesDrawAsTheirSource) {
  const DrawnFixture& f = GetParam();
  const SourcePicture source = ReadNetpbmText(FixturePath(f.source));
  // A source of width 0 would leave the loops below nothing to compare, and the test would pass.
  ASSERT_GT(source.width, 0) << f.source;
  CFile file(FixturePath(f.picture).c_str(), CFile::modeRead | CFile::shareDenyWrite);
  OwnedGlobal dib(ReadBmpFile(file));
  ASSERT_TRUE(dib);
  Canvas canvas(source.width, source.height);
  const RECT all = Rect(0, 0, source.width, source.height);
  DrawDib(canvas.dc(), all, dib.get(), all, nullptr);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      const SourceColor& want = source.At(x, y);
      EXPECT_EQ(canvas.At(x, y), Rgb(want.red, want.green, want.blue))
          << f.picture << " " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Encoders, DrawDibFixtureTest,
                         ::testing::Values(DrawnFixture{"mono1.bmp", "mono.pbm"},
                                           DrawnFixture{"pal4.bmp", "small.ppm"},
                                           DrawnFixture{"pal8.bmp", "colors.ppm"},
                                           DrawnFixture{"pal8v5.bmp", "colors.ppm"},
                                           DrawnFixture{"rle8.bmp", "colors.ppm"},
                                           DrawnFixture{"core4.bmp", "small.ppm"},
                                           DrawnFixture{"rgb24.bmp", "small.ppm"}),
                         [](const ::testing::TestParamInfo<DrawnFixture>& info) {
                           // Test names may hold letters and digits but no dot: mono1.bmp becomes
                           // mono1bmp. The names must stay distinct within the suite.
                           std::string name;
                           for (const char* p = info.param.picture; *p; ++p)
                             if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(CPaletteWin32Test, OwnsTheGdiPaletteMadeFromItsEntries) {
  OwnedGlobal dib(EightBitPicture());
  HPALETTE handle = nullptr;
  {
    CPalette palette;
    ASSERT_TRUE(MakeDibPalette(dib.get(), palette));
    // The raw handle is kept outside the inner block, so it can still be queried after the palette
    // object is gone.
    handle = palette;
    ASSERT_NE(handle, nullptr);
    PALETTEENTRY entries[17] = {};
    // Room for 17 entries is offered, so a result of 16 shows that the palette has no more.
    ASSERT_EQ(GetPaletteEntries(handle, 0, 17, entries), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(Rgb(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), TableColor(i)) << i;
      EXPECT_EQ(entries[i].peFlags, 0) << i;
    }
    palette.DeleteObject();
    // GetObjectType gives 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(handle), 0u);
    // The same object takes a second palette after DeleteObject. The destructor is then tested on
    // this one.
    ASSERT_TRUE(MakeDibPalette(dib.get(), palette));
    handle = palette.GetSafeHandle();
    EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_PAL));
  }
  EXPECT_EQ(GetObjectType(handle), 0u) << "the destructor keeps the palette";
}

}  // namespace
