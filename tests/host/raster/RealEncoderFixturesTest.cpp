// Pictures written by ImageMagick and netpbm (tests/fixtures/make-fixtures) load with their
// encoder's size, bit count and colours, pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/CFile.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CPalette.h"
#include "tests/host/raster/NetpbmText.h"
#include "tests/host/raster/RasterTestSupport.h"
#include "tests/support/RunLengthReference.h"
#include "vellor/raster/BmpReader.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DibPalette.h"
#include "vellor/raster/DibSizeCheck.h"
#include "vellor/raster/PcxReader.h"

namespace {

// One picture and what its DIB must look like. colorCount is the length of the colour table, not
// the number of colours used, and is 0 for true colour; infoHeader is false for the older core
// header.
struct Fixture {
  const char* picture;
  const char* source;
  WORD bitCount;
  WORD colorCount;
  DWORD compression;
  bool infoHeader;
};

// GoogleTest finds this by its name and argument types and prints the picture's name for a failing
// row instead of the struct's raw bytes.
void PrintTo(const Fixture& f, std::ostream* out) { *out << f.picture; }

// Picks the reader by a lower-case ".pcx" in the path. The caller owns the returned block, and
// gets null for a picture the reader refuses.
HGLOBAL ReadPicture(const std::string& path) {
  if (path.find(".pcx") != std::string::npos) return ReadPcxFile(path.c_str());
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  return ReadBmpFile(file);
}

// An index outside the palette gives {1, 2, 3}. The zeroed entry would give black, which could
// match a black source pixel and hide the error.
SourceColor PaletteColor(const CPalette& palette, int index) {
  PALETTEENTRY entry{};
  if (palette.GetEntries(static_cast<UINT>(index), 1, &entry) != 1) return {1, 2, 3};
  return {entry.peRed, entry.peGreen, entry.peBlue};
}

// The colour of pixel (x, y), top row 0, of an uncompressed picture: through the palette for a
// palette picture, from the bits for a true-colour one.
SourceColor PixelColor(const Bytes& dib, const DibLayout& layout, const CPalette& palette, int x,
                       int y) {
  const uint32_t stride = DibRowStride(layout.width, layout.bitCount);
  // The bottom row is stored first, so the row is counted from the end. The cast makes the product
  // size_t before it is added to the pointer.
  const BYTE* row =
      dib.data() + layout.bitsOffset + static_cast<size_t>(layout.height - 1 - y) * stride;
  // True-colour pixels are three bytes, blue first, and need no palette.
  if (layout.bitCount == 24) return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
  int index = 0;
  switch (layout.bitCount) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
      index = (row[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      // Two pixels share a byte, the left one in the high half: x = 4 is the high half of byte 2
      // and x = 5 its low half.
      index = x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4;
      break;
    default:
      index = row[x];
      break;
  }
  return PaletteColor(palette, index);
}

class RealEncoderFixtureTest : public ::testing::TestWithParam<Fixture> {};

// Works from the outside in: the size check on the block, the layout of its bytes, the palette,
// then each pixel against the source. Compressed pictures take a branch of their own, because
// PixelColor reads only uncompressed rows.
TEST_P(RealEncoderFixtureTest, LoadsWithTheEncodersSizeColoursAndPixels) {
  const Fixture& f = GetParam();
  const SourcePicture source = ReadNetpbmText(FixturePath(f.source));
  // With a width of 0 the pixel loops would compare nothing and the test would pass.
  ASSERT_GT(source.width, 0) << f.source;

  OwnedGlobal block(ReadPicture(FixturePath(f.picture)));
  ASSERT_TRUE(block) << f.picture;
  LONG width = 0, height = 0;
  ASSERT_EQ(CheckDibSize(block.get(), width, height), DibSizeVerdict::kAcceptable);
  EXPECT_EQ(width, source.width);
  EXPECT_EQ(height, source.height);

  const Bytes dib = block.Contents();
  DibLayout layout;
  ASSERT_TRUE(DescribeDib(dib.data(), dib.size(), layout));
  EXPECT_EQ(layout.infoHeader, f.infoHeader);
  EXPECT_EQ(layout.bitCount, f.bitCount);
  EXPECT_EQ(layout.colorCount, f.colorCount);
  EXPECT_EQ(layout.compression, f.compression);

  CPalette palette;
  // A true-colour picture must yield no palette: the call returns FALSE and the entry count stays
  // 0.
  EXPECT_EQ(MakeDibPalette(block.get(), palette) != FALSE, f.colorCount != 0);
  EXPECT_EQ(palette.GetEntryCount(), f.colorCount);

  if (f.compression != BI_RGB) {
    // Run-length bits, decoded by the plain rules: they end with the end-of-bitmap code, before
    // the file header's 14 bytes of padding, and give the source's pixels.
    ASSERT_GE(dib.size(), layout.bitsOffset + 16);
    EXPECT_EQ(dib[dib.size() - 16], 0);
    EXPECT_EQ(dib[dib.size() - 15], 1);
    // Leaves out the 14 bytes of padding, so the last bytes decoded are the end-of-bitmap code 0,
    // 1.
    const std::vector<BYTE> bits(dib.begin() + layout.bitsOffset, dib.end() - 14);
    // The result is indexed by row, then column, with row 0 at the top like the source. The last
    // argument chooses between 4-bit and 8-bit runs.
    const std::vector<std::vector<int>> indices =
        ReferenceRuns(bits, source.width, source.height, f.compression == BI_RLE4);
    for (int y = 0; y < source.height; ++y)
      for (int x = 0; x < source.width; ++x) {
        const SourceColor got = PaletteColor(palette, indices[y][x]);
        const SourceColor& want = source.At(x, y);
        EXPECT_TRUE(got == want) << f.picture << " (" << x << ", " << y << "): " << int(got.red)
                                 << " " << int(got.green) << " " << int(got.blue);
      }
    return;
  }
  // PixelColor checks no bounds, so all rows must be known to lie within the block before the
  // loops read them.
  ASSERT_LE(layout.bitsOffset + DibRowStride(width, layout.bitCount) * static_cast<size_t>(height),
            dib.size());
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      const SourceColor got = PixelColor(dib, layout, palette, x, y);
      const SourceColor& want = source.At(x, y);
      EXPECT_TRUE(got == want) << f.picture << " (" << x << ", " << y << "): " << int(got.red)
                               << " " << int(got.green) << " " << int(got.blue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, RealEncoderFixtureTest,
    ::testing::Values(Fixture{"mono1.bmp", "mono.pbm", 1, 2, BI_RGB, true},
                      Fixture{"pal4.bmp", "small.ppm", 4, 16, BI_RGB, true},
                      Fixture{"pal8.bmp", "colors.ppm", 8, 256, BI_RGB, true},
                      Fixture{"pal8v5.bmp", "colors.ppm", 8, 256, BI_RGB, true},
                      Fixture{"rle8.bmp", "colors.ppm", 8, 256, BI_RLE8, true},
                      Fixture{"core4.bmp", "small.ppm", 4, 16, BI_RGB, false},
                      Fixture{"rgb24.bmp", "small.ppm", 24, 0, BI_RGB, true},
                      Fixture{"mono.pcx", "mono.pbm", 1, 2, BI_RGB, true},
                      Fixture{"colors8.pcx", "colors.ppm", 8, 256, BI_RGB, true}),
    [](const ::testing::TestParamInfo<Fixture>& info) {
      // Test names may hold only letters, digits and underscores, so "mono1.bmp" becomes
      // "mono1bmp". The extension's letters stay, which keeps names distinct when two formats
      // share a stem.
      std::string name;
      for (const char* p = info.param.picture; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// The two refusals come at different stages. The top-down bitmap is read into a block and turned
// down only by CheckDibSize, while the PCX reader itself returns null, so there is no block to
// free.
TEST(RealEncoderRefusalTest, TopDownBitmapIsTooLargeAndFourPlanePcxIsNotRead) {
  OwnedGlobal topDown(ReadPicture(FixturePath("topdown8.bmp")));
  ASSERT_TRUE(topDown);
  LONG width = 0, height = 0;
  EXPECT_EQ(CheckDibSize(topDown.get(), width, height), DibSizeVerdict::kTooLarge);
  EXPECT_EQ(ReadPicture(FixturePath("planes4.pcx")), nullptr);
}

// The BMP reader still returns a block for a shortened file; it is CheckDibSize that finds the
// rows missing. Of the three cuts only 3 bytes fits within the slack, so 20 and 600 must be
// incomplete.
TEST(RealEncoderRefusalTest, ABitmapFileCutShortOfItsRowsIsIncomplete) {
  CFile whole(FixturePath("pal8.bmp").c_str(), CFile::modeRead | CFile::shareDenyWrite);
  Bytes bytes(whole.GetLength());
  ASSERT_EQ(whole.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
  // The block keeps 14 bytes of slack: a file short of its last row's padding still loads.
  for (const size_t cut : {size_t(3), size_t(20), size_t(600)}) {
    // The memory file reads straight from bytes, which therefore has to outlive it; only the
    // length given is shortened.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size() - cut));
    OwnedGlobal dib(ReadBmpFile(file));
    ASSERT_TRUE(dib) << cut;
    LONG width = 0, height = 0;
    EXPECT_EQ(CheckDibSize(dib.get(), width, height),
              cut <= 14 ? DibSizeVerdict::kAcceptable : DibSizeVerdict::kIncomplete)
        << cut;
  }
}

}  // namespace
