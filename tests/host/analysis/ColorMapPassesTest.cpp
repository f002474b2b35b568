// What each pass puts into the map, from hand-made bits, including streams and blocks that
// lie about their size.
#include <random>

#include "tests/host/analysis/AnalysisFixture.h"
#include "tests/support/RunLengthReference.h"

namespace {

using Cells = std::vector<std::vector<int>>;

// Each row pairs a header and its raw bits with the map they must give. DecodeTest builds a DIB
// from the first two and compares the result with the third, so a new case needs only a new row in
// the table.
struct DecodeCase {
  const char* name;
  DibFields fields;
  // In file order, bottom row first, the reverse of `cells`: {1, 2, 3, 0, 4, 5, 6, 0} at width 3
  // gives {4, 5, 6} above {1, 2, 3}, with one padding byte per row.
  std::vector<BYTE> bits;
  Cells cells;  // top row first
};

// Leaves colorsUsed at 0 and coreHeader false, the defaults of DibFields; the two helpers below
// change them on a copy.
DibFields Fields(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression) {
  DibFields fields;
  fields.width = width;
  fields.height = height;
  fields.bitCount = bitCount;
  fields.compression = compression;
  return fields;
}

// A count of 20 in an 8-bit header makes the colour table shorter than 256 entries, so the bits
// start earlier in the block.
DibFields WithColorsUsed(DibFields fields, uint32_t colors) {
  fields.colorsUsed = colors;
  return fields;
}

DibFields Core(DibFields fields) {
  fields.coreHeader = true;
  return fields;
}

// In Rle8DeltaSkipsCellsWhichStayZero, 01 04 puts a 4 at the left of the bottom row, 00 02 02 01
// moves two cells right and one row up, from x 1 to x 3, and 01 06 puts the 6 there. In
// Rle4AbsoluteRunTakesSixBytes, five nibbles fill three bytes and a padding byte makes them even,
// which with the two code bytes comes to six.
const DecodeCase kDecodeCases[] = {
    // Well-formed data.
    {"Rle8Example",
     Fields(3, 2, 8, BI_RLE8),
     {0x03, 0x05, 0x00, 0x00, 0x02, 0x07, 0x00, 0x01},
     {{7, 7, 0}, {5, 5, 5}}},
    {"Rle4EncodedRunHighNibbleFirst",
     Fields(5, 1, 4, BI_RLE4),
     {0x05, 0xA3, 0x00, 0x01},
     {{10, 3, 10, 3, 10}}},
    {"Rle4AbsoluteRunTakesSixBytes",
     Fields(7, 1, 4, BI_RLE4),
     {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x02, 0x77, 0x00, 0x01},
     {{1, 2, 3, 4, 5, 7, 7}}},
    {"Rle8AbsoluteRunPaddedToEven",
     Fields(5, 1, 8, BI_RLE8),
     {0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x02, 0x09, 0x00, 0x01},
     {{1, 2, 3, 9, 9}}},
    {"Rle8DeltaSkipsCellsWhichStayZero",
     Fields(4, 3, 8, BI_RLE8),
     {0x01, 0x04, 0x00, 0x02, 0x02, 0x01, 0x01, 0x06, 0x00, 0x01},
     {{0, 0, 0, 0}, {0, 0, 0, 6}, {4, 0, 0, 0}}},
    {"FourBitOddWidth", Fields(3, 1, 4, BI_RGB), {0x12, 0x30, 0x00, 0x00}, {{1, 2, 3}}},
    {"EightBitRowsBottomUp",
     Fields(3, 2, 8, BI_RGB),
     {1, 2, 3, 0, 4, 5, 6, 0},
     {{4, 5, 6}, {1, 2, 3}}},
    {"EightBitAfterShortColorTable",
     WithColorsUsed(Fields(2, 1, 8, BI_RGB), 20),
     {3, 4, 0, 0},
     {{3, 4}}},
    {"EightBitTrailingPaddingIgnored",
     Fields(3, 1, 8, BI_RGB),
     {1, 2, 3, 0, 9, 9, 9, 9},
     {{1, 2, 3}}},
    {"CoreHeaderEightBit", Core(Fields(2, 1, 8, BI_RGB)), {9, 8, 0, 0}, {{9, 8}}},
    {"MonochromeBitOrder",
     Fields(10, 2, 1, BI_RGB),
     {0xB0, 0x40, 0, 0, 0x01, 0x80, 0, 0},
     {{0, 0, 0, 0, 0, 0, 0, 1, 1, 0}, {1, 0, 1, 1, 0, 0, 0, 0, 0, 1}}},
    {"MonochromeCompressionNotConsulted", Fields(3, 1, 1, BI_RLE8), {0xA0, 0, 0, 0}, {{1, 0, 1}}},

    // Run-length data that would place cells outside the map: dropped, never wrapped.
    {"Rle8RunPastRightEdgeDropped",
     Fields(3, 2, 8, BI_RLE8),
     {0x05, 0x04, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01},
     {{2, 0, 0}, {4, 4, 4}}},
    {"Rle8DeltaPastRightEdge",
     Fields(3, 2, 8, BI_RLE8),
     {0x00, 0x02, 0x09, 0x00, 0x01, 0x05, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01},
     {{3, 0, 0}, {0, 0, 0}}},
    {"Rle8DeltaPastTopEndsThePass",
     Fields(2, 2, 8, BI_RLE8),
     {0x01, 0x01, 0x00, 0x02, 0x00, 0x05, 0x01, 0x09, 0x00, 0x00},
     {{0, 0}, {1, 0}}},
    {"Rle8RowsBeyondHeightIgnored",
     Fields(2, 1, 8, BI_RLE8),
     {0x02, 0x03, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01},
     {{3, 3}}},
    {"Rle8WithoutEndCode",
     Fields(2, 2, 8, BI_RLE8),
     {0x02, 0x06, 0x00, 0x00, 0x01, 0x07},
     {{7, 0}, {6, 6}}},
    {"Rle8CutInsideCode", Fields(2, 1, 8, BI_RLE8), {0x01, 0x05, 0x00}, {{5, 0}}},
    {"Rle8CutInsideDelta",
     Fields(2, 2, 8, BI_RLE8),
     {0x01, 0x05, 0x00, 0x02, 0x01},
     {{0, 0}, {5, 0}}},
    {"Rle8CutInsideAbsoluteRun",
     Fields(4, 1, 8, BI_RLE8),
     {0x00, 0x04, 0x01, 0x02},
     {{1, 2, 0, 0}}},
    {"Rle4AbsoluteRunPastRightEdge",
     Fields(3, 1, 4, BI_RLE4),
     {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01},
     {{1, 2, 3}}},
    {"Rle4CutInsideAbsoluteRun", Fields(5, 1, 4, BI_RLE4), {0x00, 0x05, 0x12}, {{1, 2, 0, 0, 0}}},
    {"Rle4NoDataAtAll", Fields(2, 1, 4, BI_RLE4), {}, {{0, 0}}},

    // Blocks shorter than their rows: what is there is mapped, the rest reads as 0.
    {"EightBitShortBlock", Fields(3, 2, 8, BI_RGB), {1, 2, 3, 0, 4}, {{4, 0, 0}, {1, 2, 3}}},
    {"FourBitShortBlock", Fields(3, 1, 4, BI_RGB), {0x12}, {{1, 2, 0}}},
    {"MonochromeShortBlock",
     Fields(10, 2, 1, BI_RGB),
     {0xFF},
     {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}}},
    {"EightBitNoBits", Fields(2, 2, 8, BI_RGB), {}, {{0, 0}, {0, 0}}},
};

class DecodeTest : public AnalysisTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeTest, MapsTheCells) {
  const DecodeCase& c = GetParam();
  // The exact block size: any read past the data is caught by the address sanitizer.
  ASSERT_EQ(Build(c.fields, c.bits), ColorMapBuild::kBuilt);
  // Stops the test here on a null map, since the next line dereferences it.
  ASSERT_TRUE(m_map);
  // Compares whole rows, so cells that the data never reaches must read 0.
  EXPECT_EQ(Cells(*m_map), c.cells);
  // Holds for the damaged rows too: cut or overlong data still counts as built and raises nothing.
  EXPECT_TRUE(Boxes().empty());
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Passes, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Random run-length streams touch no memory outside the block or the map, and give what the
// plain rules give, every cell included.
TEST_F(AnalysisTest, RandomRunLengthStreamsFollowThePlainRules) {
  // The fixed seed lets a failing round be repeated by running the same build again.
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    const bool rle4 = round % 2 == 1;
    // Maps of at most 17 by 9 cells are small enough for runs and deltas to cross their edges
    // often.
    const DibFields fields =
        Fields(1 + random() % 17, 1 + random() % 9, rle4 ? 4 : 8, rle4 ? BI_RLE4 : BI_RLE8);
    // From 0 to 63 bytes, so streams may be empty or stop in the middle of a code.
    std::vector<BYTE> bits(random() % 64);
    for (BYTE& b : bits) {
      // Mostly small values, so that escapes (0, 1, 2) and short runs are common.
      b = static_cast<BYTE>(random() % 4 == 0 ? random() % 256 : random() % 4);
    }
    ASSERT_EQ(Build(fields, bits), ColorMapBuild::kBuilt) << "round " << round;
    ASSERT_EQ(Cells(*m_map), ReferenceRuns(bits, fields.width, fields.height, rle4))
        << "round " << round;
  }
}

}  // namespace
