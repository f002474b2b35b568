// Colour maps of pictures written by ImageMagick and netpbm (tests/fixtures/raster): every
// cell's colour-table entry is the source picture's colour at that pixel.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/classlib/CFile.h"
#include "tests/host/analysis/AnalysisFixture.h"
#include "tests/host/raster/NetpbmText.h"
#include "vellor/resources/AnalysisResources.h"
#include "vellor/raster/BmpReader.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DibSizeCheck.h"
#include "vellor/raster/PcxReader.h"

namespace {

struct Fixture {
  const char* picture;
  const char* source;
};

// GoogleTest finds this by argument-dependent lookup and names the picture in failure messages
// instead of dumping the struct's bytes.
void PrintTo(const Fixture& f, std::ostream* out) { *out << f.picture; }

std::string FixturePath(const char* name) {
  return std::string(VELLOR_RASTER_FIXTURES) + "/" + name;
}

// The PCX reader opens the path itself, while the BMP reader takes a file already open. The caller
// owns the returned block and must free it; LoadedPicture does so.
HGLOBAL ReadPicture(const std::string& path) {
  if (path.find(".pcx") != std::string::npos) return ReadPcxFile(path.c_str());
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  return ReadBmpFile(file);
}

// The picture as the document holds it, read and size-checked.
struct LoadedPicture {
  // The members' default initialisers run before this body, so the sizes CheckDibSize stores are
  // not overwritten. A refused picture gets width -1, which can't equal the positive source width
  // and so stops the test at its size comparison.
  explicit LoadedPicture(const char* name) : block(ReadPicture(FixturePath(name))) {
    if (block && CheckDibSize(block, width, height) != DibSizeVerdict::kAcceptable) width = -1;
  }
  // Frees the block also when a failed ASSERT leaves the test early.
  ~LoadedPicture() {
    if (block) GlobalFree(block);
  }
  HGLOBAL block;
  LONG width = 0;
  LONG height = 0;
};

class RealEncoderMapTest : public AnalysisTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(RealEncoderMapTest, CellsNameTheSourceColours) {
  const Fixture& f = GetParam();
  const SourcePicture source = ReadNetpbmText(FixturePath(f.source));
  ASSERT_GT(source.width, 0) << f.source;
  LoadedPicture picture(f.picture);
  ASSERT_TRUE(picture.block);
  ASSERT_EQ(picture.width, source.width);
  ASSERT_EQ(picture.height, source.height);

  const auto* dib = static_cast<const BYTE*>(GlobalLock(picture.block));
  const size_t size = GlobalSize(picture.block);
  ASSERT_EQ(BuildColorMap(dib, size, picture.width, picture.height, m_progress, m_map),
            ColorMapBuild::kBuilt);
  DibLayout layout;
  ASSERT_TRUE(DescribeDib(dib, size, layout));
  // A table entry takes 4 bytes after an info header and 3 after a core header; both begin with
  // blue, green, red.
  const size_t entrySize = layout.infoHeader ? 4 : 3;
  // The colour table ends where the pixel bits begin, so its start is found by stepping back from
  // them: 16 entries of 4 bytes start 64 bytes before bitsOffset.
  const BYTE* table = dib + layout.bitsOffset - layout.colorTableSize;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      const BYTE index = m_map->Cell(x, y);
      // Fatal on purpose: an index beyond the table would make the entry read below run into the
      // pixel bits.
      ASSERT_LT(index, layout.colorCount);
      const BYTE* entry = table + index * entrySize;
      const SourceColor want = source.At(x, y);
      EXPECT_TRUE(entry[2] == want.red && entry[1] == want.green && entry[0] == want.blue)
          << f.picture << " (" << x << ", " << y << ") index " << int(index);
    }
  GlobalUnlock(picture.block);
  // A successful build must not have shown the user a message box.
  EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, RealEncoderMapTest,
    ::testing::Values(Fixture{"mono1.bmp", "mono.pbm"}, Fixture{"pal4.bmp", "small.ppm"},
                      Fixture{"pal8.bmp", "colors.ppm"}, Fixture{"rle8.bmp", "colors.ppm"},
                      Fixture{"core4.bmp", "small.ppm"}, Fixture{"mono.pcx", "mono.pbm"},
                      Fixture{"colors8.pcx", "colors.ppm"}),
    [](const ::testing::TestParamInfo<Fixture>& info) {
      std::string name;  // "rle8.bmp" gives "rle8bmp"
      // GoogleTest allows no dot in a parameter name. The cast matters because isalnum is
      // undefined for negative char values.
      for (const char* c = info.param.picture; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// A 24-bit picture stores colours in its pixels rather than table indices, so the build must be
// refused with exactly one message box.
TEST_F(AnalysisTest, TrueColourFixtureGivesMessage1) {
  LoadedPicture picture("rgb24.bmp");
  ASSERT_TRUE(picture.block);
  const auto* dib = static_cast<const BYTE*>(GlobalLock(picture.block));
  EXPECT_EQ(BuildColorMap(dib, GlobalSize(picture.block), picture.width, picture.height, m_progress,
                          m_map),
            ColorMapBuild::kTooManyColors);
  GlobalUnlock(picture.block);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, IDS_TOO_MANY_COLORS_TEXT);
}

}  // namespace
