// The rules a new picture passes before the document takes it: its size, and its palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/classlib/CPalette.h"
#include "tests/host/raster/RasterTestSupport.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DibPalette.h"
#include "vellor/raster/DibSizeCheck.h"

namespace {

// The number of bit bytes is given by the caller and not worked out from the header, so a picture
// can be made too short or too long on purpose. The filler 0x11 is never looked at for its value.
Bytes Picture(Bytes header, int tableEntries, int entrySize, size_t bitsBytes) {
  Append(header, ColorTable(tableEntries, entrySize));
  header.resize(header.size() + bitsBytes, 0x11);
  return header;
}

TEST(DibSizeCheckTest, RefusesSizesAbove0x7FFFFFFFAndBlocksShortOfTheirPicture) {
  using V = DibSizeVerdict;
  const Bytes rgb = InfoHeader(3, 2, 24);   // rows of 12 bytes
  const Bytes core4 = CoreHeader(3, 2, 4);  // rows of 4 bytes after 48 bytes of table
  // A 3 x 2 true-colour picture needs 2 * 12 = 24 bytes of bits: 24 and 100 pass, 23 do not.
  // Negative sizes are reported as too large even when the bits are absent, so that verdict comes
  // before the one about missing bytes. Run-length bits have no length fixed by the size, which is
  // why 500 x 1 passes with 2 bytes.
  const struct {
    const char* name;
    Bytes dib;
    DibSizeVerdict verdict;
  } cases[] = {
      {"3 x 2 true colour", Picture(rgb, 0, 4, 24), V::kAcceptable},
      {"3 x 2 with padding after the bits", Picture(rgb, 0, 4, 100), V::kAcceptable},
      {"3 x 2 a byte short", Picture(rgb, 0, 4, 23), V::kIncomplete},
      {"core 4-bit", Picture(core4, 16, 3, 8), V::kAcceptable},
      {"core 4-bit a byte short", Picture(core4, 16, 3, 7), V::kIncomplete},
      {"top-down", Picture(InfoHeader(3, -2, 24), 0, 4, 24), V::kTooLarge},
      {"top-down without bits", InfoHeader(3, -2, 24), V::kTooLarge},
      {"negative width", Picture(InfoHeader(-1, 2, 24), 0, 4, 24), V::kTooLarge},
      {"width 0x80000000", InfoHeader(INT32_MIN, 1, 8), V::kTooLarge},
      {"width 0x7FFFFFFF, uncompressed", Picture(InfoHeader(INT32_MAX, 1, 8), 256, 4, 64),
       V::kIncomplete},
      // Run-length bits are held only to the budget of the maps they would need.
      {"width 0x7FFFFFFF, RLE8", Picture(InfoHeader(INT32_MAX, 1, 8, 0, BI_RLE8), 256, 4, 2),
       V::kIncomplete},
      {"500 x 1 RLE8 in 2 bytes", Picture(InfoHeader(500, 1, 8, 0, BI_RLE8), 256, 4, 2),
       V::kAcceptable},
      {"no columns, 2^27 rows", Picture(InfoHeader(0, 1 << 27, 8), 256, 4, 2), V::kIncomplete},
      {"core 65535 x 65535", Picture(CoreHeader(65535, 65535, 8), 256, 3, 64), V::kIncomplete},
      {"40-byte header in 39 bytes", Truncated(InfoHeader(3, 2, 8), 39), V::kIncomplete},
      {"core header in 11 bytes", Truncated(CoreHeader(3, 2, 8), 11), V::kIncomplete},
      {"3 bytes", Bytes{40, 0, 0}, V::kIncomplete},
      // A file of "BM" and zeros: a core header of no pixels.
      {"all zeros", Bytes(60, 0), V::kIncomplete},
      {"0 x 2", Picture(InfoHeader(0, 2, 24), 0, 4, 24), V::kIncomplete},
      {"3 x 0", Picture(InfoHeader(3, 0, 24), 0, 4, 24), V::kIncomplete},
      {"core 3 x 0", Picture(CoreHeader(3, 0, 4), 16, 3, 8), V::kIncomplete},
  };
  for (const auto& c : cases) {
    OwnedGlobal dib(c.dib);
    // The value -7 is given by no case, so it shows whether a refusal left the caller's variables
    // alone.
    LONG width = -7, height = -7;
    EXPECT_EQ(CheckDibSize(dib.get(), width, height), c.verdict) << c.name;
    if (c.verdict == DibSizeVerdict::kAcceptable) {
      const Bytes header = dib.Contents();
      // The accessors read both header forms, so one check serves the core and the 40-byte cases.
      EXPECT_EQ(width, DibWidth(header.data())) << c.name;
      EXPECT_EQ(height, DibHeight(header.data())) << c.name;
    } else {
      EXPECT_EQ(width, -7) << c.name;
      EXPECT_EQ(height, -7) << c.name;
    }
  }
  LONG width = 0, height = 0;
  EXPECT_EQ(CheckDibSize(nullptr, width, height), DibSizeVerdict::kIncomplete);
}

// The palette must hold entry i of the table for every i below `count`.
void ExpectTablePalette(const CPalette& palette, UINT count) {
  // A fatal failure here leaves just this helper, not the test that called it. It still keeps the
  // loop below from reading entries that were not filled.
  ASSERT_EQ(palette.GetEntryCount(), count);
  EXPECT_EQ(palette.GetVersion(), 0x300);
  std::vector<PALETTEENTRY> entries(count);
  ASSERT_EQ(palette.GetEntries(0, count, entries.data()), count);
  for (UINT i = 0; i < count; ++i) {
    const int n = static_cast<int>(i);
    // The expected colours come from the same functions as the table's, so a swapped channel or a
    // shifted index shows up.
    EXPECT_EQ(entries[i].peRed, TableRed(n)) << i;
    EXPECT_EQ(entries[i].peGreen, TableGreen(n)) << i;
    EXPECT_EQ(entries[i].peBlue, TableBlue(n)) << i;
    EXPECT_EQ(entries[i].peFlags, 0) << i;
  }
}

// One DIB with the palette size and the table size expected of it. The two are separate because a
// table may be described in the header and still give no palette.
struct PaletteCase {
  const char* name;
  Bytes dib;
  UINT entries;       // 0: no palette
  size_t tableBytes;  // where the bits begin after the header
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const PaletteCase& c, std::ostream* out) { *out << c.name; }

class MakeDibPaletteTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(MakeDibPaletteTest, TakesOneEntryPerColourFromTheTable) {
  const PaletteCase& c = GetParam();
  OwnedGlobal dib(c.dib);
  const Bytes bytes = dib.Contents();
  DibLayout layout;
  ASSERT_TRUE(DescribeDib(bytes.data(), bytes.size(), layout));
  const size_t headerSize = layout.infoHeader ? 40 : 12;
  EXPECT_EQ(layout.colorTableSize, c.tableBytes);
  // The offset is held to the block's end. With 200 colours declared and 120 present, 40 + 800 =
  // 840 is cut to the block's 520 bytes.
  EXPECT_EQ(layout.bitsOffset, std::min(headerSize + c.tableBytes, bytes.size()));

  CPalette palette;
  // The result is a BOOL, so the entry count is turned into TRUE or FALSE before comparing.
  EXPECT_EQ(MakeDibPalette(dib.get(), palette), c.entries ? TRUE : FALSE);
  if (c.entries)
    ExpectTablePalette(palette, c.entries);
  else
    EXPECT_TRUE(palette.IsEmpty());
}

// A count of 0 in an 8-bit header means the full 256 entries, but 0x80000000 has low 16 bits of 0
// and means none. 0x8000FFFF counts as 65535 colours, whose table size of 262140 bytes wraps to
// 65532 in 16 bits. That is still more than the small block holds, so no palette is made.
INSTANTIATE_TEST_SUITE_P(
    DibForms, MakeDibPaletteTest,
    ::testing::Values(
        PaletteCase{"8-bit, colours used 0", Picture(InfoHeader(4, 2, 8), 256, 4, 8), 256, 1024},
        PaletteCase{"8-bit, colours used 20", Picture(InfoHeader(4, 2, 8, 20), 20, 4, 8), 20, 80},
        PaletteCase{"core 4-bit", Picture(CoreHeader(8, 2, 4), 16, 3, 8), 16, 48},
        PaletteCase{"1-bit with padding after the bits", Picture(InfoHeader(8, 2, 1), 2, 4, 100), 2,
                    8},
        PaletteCase{"24-bit", Picture(InfoHeader(2, 2, 24), 0, 4, 16), 0, 0},
        // Only the count's low 16 bits count: 2^31 colours are none.
        PaletteCase{"colours used 2^31", Picture(InfoHeader(2, 2, 8, 0x80000000u), 0, 4, 8), 0, 0},
        PaletteCase{"table cut by the block's end", Picture(InfoHeader(4, 2, 8, 200), 120, 4, 0), 0,
                    800},
        PaletteCase{"65535 colours in a small block",
                    Picture(InfoHeader(2, 2, 8, 0x8000FFFFu), 16, 4, 8), 0,
                    static_cast<WORD>(65535 * 4)}),
    [](const ::testing::TestParamInfo<PaletteCase>& info) {
      // Test names may hold just letters and digits here, so other characters are dropped: "core
      // 4-bit" becomes core4bit. Two case names must not become equal this way, as GoogleTest
      // needs unique ones.
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(MakeDibPaletteRefusalTest, NullHandleAndHeaderlessBlockMakeNoPalette) {
  CPalette palette;
  EXPECT_FALSE(MakeDibPalette(nullptr, palette));
  // 30 bytes end inside the 40-byte header.
  OwnedGlobal cut(Truncated(InfoHeader(2, 2, 8), 30));
  EXPECT_FALSE(MakeDibPalette(cut.get(), palette));
  EXPECT_TRUE(palette.IsEmpty());
}

TEST(CPaletteTest, HoldsTheDescriptionsEntriesAndReplacesThemWhenCreatedAgain) {
  // LOGPALETTE already contains one entry, so three entries need room for two more.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
  description->palVersion = 0x300;
  description->palNumEntries = 3;
  PALETTEENTRY* given = description->palPalEntry;
  for (int i = 0; i < 3; ++i) given[i] = PALETTEENTRY{BYTE(10 * i), BYTE(20 * i), BYTE(30 * i), 0};

  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(description));
  EXPECT_EQ(palette.GetEntryCount(), 3u);
  PALETTEENTRY out[4] = {};
  // Starting at entry 1 of 3, two are left. They are entries 1 and 2, hence green 20 * 1 and blue
  // 30 * 2 below.
  EXPECT_EQ(palette.GetEntries(1, 4, out), 2u);  // clamped to the entries there are
  EXPECT_EQ(out[0].peGreen, 20);
  EXPECT_EQ(out[1].peBlue, 60);
  EXPECT_EQ(palette.GetEntries(3, 1, out), 0u);

  // The same storage is used again with a smaller count, so the old entries must not survive in
  // the palette.
  description->palNumEntries = 1;
  ASSERT_TRUE(palette.CreatePalette(description));
  EXPECT_EQ(palette.GetEntryCount(), 1u);
  description->palNumEntries = 0;
  // An empty description is refused, and the palette held before is gone as well.
  EXPECT_FALSE(palette.CreatePalette(description));
  EXPECT_TRUE(palette.IsEmpty());
  EXPECT_FALSE(palette.CreatePalette(nullptr));
}

}  // namespace
