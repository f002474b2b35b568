// The build around the passes: which pictures are refused with which message, progress and
// Abort, the message pump, the wait cursor and running out of memory.
#include <cstdint>
#include <string>

#include "platform/common/NumberText.h"
#include "tests/host/analysis/AnalysisFixture.h"
#include "tests/support/ExpectedStrings.h"
#include "vellor/analysis/AnalysisMessages.h"
#include "vellor/analysis/BackgroundIndex.h"
#include "vellor/analysis/MaskMap.h"

namespace {

DibFields Fields(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = BI_RGB) {
  DibFields fields;
  fields.width = width;
  fields.height = height;
  fields.bitCount = bitCount;
  fields.compression = compression;
  return fields;
}

// Uncompressed 8-bit rows: a whole picture of index `value`.
std::vector<BYTE> EightBitBits(int32_t width, int32_t height, BYTE value) {
  const size_t stride = ((static_cast<size_t>(width) * 8 + 31) / 32) * 4;
  return std::vector<BYTE>(stride * height, value);
}

// Message 11 written out, not as the program spells it.
const std::string kMessage11 = ExpectedText(11);

struct RefusalCase {
  uint16_t bitCount;
  uint32_t compression;
  ColorMapBuild result;
  const char* text;
};

const RefusalCase kRefusals[] = {
    {24, BI_RGB, ColorMapBuild::kTooManyColors, IDS_TOO_MANY_COLORS_TEXT},
    {16, BI_RGB, ColorMapBuild::kTooManyColors, IDS_TOO_MANY_COLORS_TEXT},
    {32, BI_BITFIELDS, ColorMapBuild::kTooManyColors, IDS_TOO_MANY_COLORS_TEXT},
    {8, BI_BITFIELDS, ColorMapBuild::kUnsupportedCompression, kMessage11.c_str()},
    {8, BI_RLE4, ColorMapBuild::kUnsupportedCompression, kMessage11.c_str()},
    {4, BI_RLE8, ColorMapBuild::kUnsupportedCompression, kMessage11.c_str()},
    {4, BI_BITFIELDS, ColorMapBuild::kUnsupportedCompression, kMessage11.c_str()},
};

class RefusalTest : public AnalysisTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsItsMessageAndLeavesNoMap) {
  const RefusalCase& c = GetParam();
  m_map = BlankMap(1, 1);  // a previous map goes in any case
  EXPECT_EQ(Build(Fields(4, 3, c.bitCount, c.compression), std::vector<BYTE>(64, 0)), c.result);
  EXPECT_FALSE(m_map);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, c.text);
  EXPECT_EQ(Boxes()[0].caption, "Vellor");
  EXPECT_EQ(Boxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(m_progress.m_opened, 1);
  EXPECT_FALSE(m_progress.m_windowOpen);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(PassTable, RefusalTest, ::testing::ValuesIn(kRefusals));

TEST_F(AnalysisTest, StringTableTextIsPreferredToTheBuiltInOne) {
  TestUserInterface::Instance().SetString(IDS_TOO_MANY_COLORS, "from the table");
  Build(Fields(2, 2, 24), std::vector<BYTE>(16, 0));
  TestUserInterface::Instance().ClearStrings();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "from the table");
}

TEST_F(AnalysisTest, BlockWithoutWholeHeaderIsRefusedAsUnreadable) {
  std::vector<BYTE> block(20, 0);
  block[0] = 40;  // announces an information header the block cannot hold
  EXPECT_EQ(Build(block, 2, 2), ColorMapBuild::kUnsupportedCompression);
  EXPECT_FALSE(m_map);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, kMessage11);
}

TEST_F(AnalysisTest, NoPictureDoesNothing) {
  m_map = BlankMap(1, 1);
  EXPECT_EQ(BuildColorMap(nullptr, 0, 5, 5, m_progress, m_map), ColorMapBuild::kNoPicture);
  EXPECT_FALSE(m_map);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(m_progress.m_opened, 0);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorShows(), 0);
}

struct MemoryCase {
  const char* name;
  int32_t width;
  int32_t height;
  uint64_t limit;  // 0: the default ceiling
};

const MemoryCase kMemoryCases[] = {
    {"AboveTheLimit", 100, 100, 9999},
    {"WidthTimesHeightOverflows32Bits", 0x10000, 0x10001, 0},
    {"LargestSidesBoth", 0x7FFFFFFF, 0x7FFFFFFF, 0},
    {"NegativeWidth", -4, 4, 0},
    // More than the 32-bit program could hold, though a 64-bit build could allocate it.
    {"MoreThanA32BitProgramHolds", 46340, 46340, 0},
    {"RowPointersTakeItOverTheDefault", 1, 0x10000000, 0},
    // 4 x 4 cells and 4 bytes a row: 32.
    {"OneByteOverTheLimit", 4, 4, 31},
};

class MemoryTest : public AnalysisTest, public ::testing::WithParamInterface<MemoryCase> {};

// A size that cannot be had is refused before any giant request: the sanitizer's allocator
// would stop the test at one.
TEST_P(MemoryTest, ShowsMessage13WithoutOpeningTheWindow) {
  const MemoryCase& c = GetParam();
  CColorMap::SetSizeLimit(c.limit);
  const std::vector<BYTE> dib = MakeDib(Fields(4, 4, 8), EightBitBits(4, 4, 0));
  EXPECT_EQ(Build(dib, c.width, c.height), ColorMapBuild::kOutOfMemory);
  EXPECT_FALSE(m_map);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, IDS_PIXEL_MAP_MEMORY_TEXT);
  EXPECT_EQ(Boxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(m_progress.m_opened, 0);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Allocation, MemoryTest, ::testing::ValuesIn(kMemoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both maps count a byte a pixel and the 32-bit program's 4 bytes a row, whatever the build.
TEST_F(AnalysisTest, MapsThatReachTheLimitExactlyAreMade) {
  CColorMap::SetSizeLimit(32);
  EXPECT_EQ(Build(Fields(4, 4, 8), EightBitBits(4, 4, 1)), ColorMapBuild::kBuilt);
  EXPECT_TRUE(Boxes().empty());
  CMaskMap mask;
  EXPECT_TRUE(mask.Allocate(4, 4, TRUE));
  EXPECT_FALSE(mask.Allocate(4, 5, TRUE));
  EXPECT_FALSE(mask.HasStorage());
}

TEST_F(AnalysisTest, RowPassReportsEveryRowThenCloses) {
  ASSERT_EQ(Build(Fields(4, 5, 8), EightBitBits(4, 5, 3)), ColorMapBuild::kBuilt);
  // "00" when the window opens, then MulDiv(n, 100, 5) after each row.
  EXPECT_EQ(m_progress.m_shownTexts, (std::vector<std::string>{"00", "0", "20", "40", "60", "80"}));
  EXPECT_EQ(HostMessagePump::Instance().PumpCount(), 5u);
  EXPECT_EQ(m_progress.m_opened, 1);
  EXPECT_EQ(m_progress.m_closed, 1);
  EXPECT_FALSE(m_progress.m_windowOpen);
}

TEST_F(AnalysisTest, RunLengthPassReportsAfterEveryCodeButTheEnd) {
  ASSERT_EQ(Build(Fields(3, 2, 8, BI_RLE8), {0x03, 0x05, 0x00, 0x00, 0x02, 0x07, 0x00, 0x01}),
            ColorMapBuild::kBuilt);
  // Three codes before the end code; the same percentage is not transferred twice.
  EXPECT_EQ(HostMessagePump::Instance().PumpCount(), 3u);
  EXPECT_EQ(m_progress.m_shownTexts, (std::vector<std::string>{"00", "0", "50"}));
  EXPECT_EQ(m_progress.m_percentText, "50");
}

TEST_F(AnalysisTest, AbortAtFortyPercentLeavesNoMapAndTheNextBuildStartsAfresh) {
  m_progress.AbortAtPercent(40);
  EXPECT_EQ(Build(Fields(10, 100, 8), EightBitBits(10, 100, 2)), ColorMapBuild::kAborted);
  EXPECT_FALSE(m_map);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(m_progress.m_shownTexts.back(), "40");
  EXPECT_EQ(HostMessagePump::Instance().PumpCount(), 41u);  // rows 0 to 40
  EXPECT_FALSE(m_progress.m_windowOpen);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);

  TestProgressDlg again;
  EXPECT_EQ(BuildColorMap(m_dib.data(), m_dib.size(), 10, 100, again, m_map),
            ColorMapBuild::kBuilt);
  ASSERT_TRUE(m_map);
  EXPECT_EQ(again.m_shownTexts.size(), 101u);  // "00" and one per row
  EXPECT_EQ(m_map->Cell(9, 99), 2);
}

TEST_F(AnalysisTest, RunLengthPassCanBeAborted) {
  std::vector<BYTE> bits;
  for (int row = 0; row < 10; ++row) bits.insert(bits.end(), {0x04, 0x01, 0x00, 0x00});
  bits.insert(bits.end(), {0x00, 0x01});
  m_progress.AbortAtPercent(50);
  EXPECT_EQ(Build(Fields(4, 10, 8, BI_RLE8), bits), ColorMapBuild::kAborted);
  EXPECT_FALSE(m_map);
  EXPECT_EQ(m_progress.m_shownTexts.back(), "50");
}

// The clock the pump schedule reads: where it starts and how far it moves per report.
struct ScheduleCase {
  const char* name;
  uint32_t start;
  uint32_t step;
  size_t pumps;            // for 100 rows reported once each
  const char* abortShown;  // the last percentage shown when Abort is clicked at 41 %
};

const ScheduleCase kSchedules[] = {
    // A pump at the first row, then once 10 ms have passed: every fourth row at 3 ms a row.
    {"ThreeMillisecondsARow", 0, 3, 25, "44"},
    {"ClockWrapsDuringTheBuild", 0xFFFFFFF0u, 3, 25, "44"},
    {"TenMillisecondsARow", 0, 10, 100, "41"},
    // A clock that never moves: only the first row pumps, and the click waits in the queue.
    {"StillClock", 5, 0, 1, nullptr},
};

class PumpScheduleTest : public AnalysisTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(PumpScheduleTest, MessagesAreHandledOnlyWhenThePumpIsDue) {
  const ScheduleCase& c = GetParam();
  HostMessagePump& pump = HostMessagePump::Instance();
  pump.SetClock(c.start, c.step);
  ASSERT_EQ(Build(Fields(10, 100, 8), EightBitBits(10, 100, 2)), ColorMapBuild::kBuilt);
  EXPECT_EQ(pump.PumpCount(), c.pumps);
  EXPECT_EQ(m_progress.m_shownTexts.size(), 101u) << "the percentage follows every row";

  pump.Reset();
  pump.SetClock(c.start, c.step);
  TestProgressDlg aborting;
  aborting.AbortAtPercent(41);
  const ColorMapBuild result = BuildColorMap(m_dib.data(), m_dib.size(), 10, 100, aborting, m_map);
  if (c.abortShown) {
    EXPECT_EQ(result, ColorMapBuild::kAborted);
    EXPECT_FALSE(m_map);
    EXPECT_EQ(aborting.m_shownTexts.back(), c.abortShown);
  } else {
    EXPECT_EQ(result, ColorMapBuild::kBuilt);
    EXPECT_EQ(pump.PendingCount(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Clock, PumpScheduleTest, ::testing::ValuesIn(kSchedules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisTest, RunLengthCodesShareTheSchedule) {
  std::vector<BYTE> bits;
  for (int row = 0; row < 10; ++row) bits.insert(bits.end(), {0x02, 0x01, 0x02, 0x03, 0x00, 0x00});
  bits.insert(bits.end(), {0x00, 0x01});
  HostMessagePump::Instance().SetClock(0, 4);
  ASSERT_EQ(Build(Fields(4, 10, 8, BI_RLE8), bits), ColorMapBuild::kBuilt);
  // 30 codes before the end, at 4 ms each: a pump at codes 0, 3, 6 ... 27.
  EXPECT_EQ(HostMessagePump::Instance().PumpCount(), 10u);
  EXPECT_EQ(m_map->Cell(3, 0), 3);
}

TEST_F(AnalysisTest, PumpingSwitchedOffLeavesTheQueueAlone) {
  HostMessagePump& pump = HostMessagePump::Instance();
  int dispatched = 0;
  pump.Post([&] { ++dispatched; });
  m_progress.m_pumping = FALSE;
  ASSERT_EQ(Build(Fields(4, 3, 8), EightBitBits(4, 3, 1)), ColorMapBuild::kBuilt);
  EXPECT_EQ(pump.PumpCount(), 0u);
  EXPECT_EQ(dispatched, 0);
}

TEST_F(AnalysisTest, QuitRequestDuringTheBuildIsPostedAgain) {
  HostMessagePump& pump = HostMessagePump::Instance();
  int dispatched = 0;
  pump.Post([&] { ++dispatched; });
  pump.PostQuit(7);
  pump.Post([&] { ++dispatched; });
  ASSERT_EQ(Build(Fields(4, 3, 8), EightBitBits(4, 3, 1)), ColorMapBuild::kBuilt);
  EXPECT_EQ(dispatched, 2);
  EXPECT_TRUE(pump.QuitPending());
  EXPECT_EQ(pump.PendingQuitCode(), 7);
  EXPECT_EQ(pump.PendingCount(), 1u);
  EXPECT_EQ(pump.RepostedQuits(), (std::vector<int>{7, 7, 7}));  // taken and put back by each pump
}

TEST_F(AnalysisTest, WaitCursorIsOffWhileThePassPumps) {
  int depthDuringPass = -1;
  HostMessagePump::Instance().Post(
      [&] { depthDuringPass = TestUserInterface::Instance().WaitCursorDepth(); });
  ASSERT_EQ(Build(Fields(4, 3, 8), EightBitBits(4, 3, 1)), ColorMapBuild::kBuilt);
  EXPECT_EQ(depthDuringPass, 0);
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorShows(), 2);  // the build and the background
  EXPECT_EQ(TestUserInterface::Instance().WaitCursorDepth(), 0);
}

TEST_F(AnalysisTest, BuildsWithoutAWindowWhenItCannotBeMade) {
  m_progress.FailToCreate();
  ASSERT_EQ(Build(Fields(4, 3, 8), EightBitBits(4, 3, 1)), ColorMapBuild::kBuilt);
  EXPECT_EQ(m_progress.m_opened, 1);
  EXPECT_EQ(m_progress.m_closed, 0);
  EXPECT_TRUE(m_progress.m_shownTexts.empty());
}

TEST_F(AnalysisTest, EmptyPictureGivesAnEmptyMap) {
  ASSERT_EQ(Build(Fields(0, 3, 8), {}), ColorMapBuild::kBuilt);
  EXPECT_EQ(m_map->Width(), 0);
  EXPECT_EQ(m_map->Height(), 3);
  ASSERT_EQ(Build(Fields(5, 0, 8, BI_RLE8), {0x05, 0x01}), ColorMapBuild::kBuilt);
  EXPECT_EQ(m_map->Height(), 0);
  EXPECT_EQ(HostMessagePump::Instance().PumpCount(), 3u);  // the three empty rows only
}

TEST_F(AnalysisTest, BuiltMapGetsItsBackgroundIndex) {
  std::vector<BYTE> bits = EightBitBits(4, 2, 9);
  bits[0] = 1;
  ASSERT_EQ(Build(Fields(4, 2, 8), bits), ColorMapBuild::kBuilt);
  EXPECT_EQ(m_map->m_background, 9);
}

struct BackgroundCase {
  const char* name;
  LONG width;
  LONG height;
  // Painted as (value, first row, last row + 1, columns from 0).
  struct Band {
    BYTE value;
    LONG top;
    LONG bottom;
    LONG columns;
  };
  std::vector<Band> bands;
  BYTE background;
};

const BackgroundCase kBackgrounds[] = {
    {"MostFrequentWins", 10, 1, {{0, 0, 1, 10}, {1, 0, 1, 4}}, 0},
    {"MostlyOnes", 10, 1, {{0, 0, 1, 10}, {1, 0, 1, 6}}, 1},
    {"TieGoesToTheLowest", 10, 1, {{7, 0, 1, 10}, {3, 0, 1, 5}}, 3},
    {"NineRowsSampleOnlyTheTopRow", 4, 9, {{3, 0, 9, 4}, {7, 0, 1, 4}}, 7},
    {"EveryTenthRow", 4, 21, {{3, 0, 21, 4}, {7, 0, 1, 4}, {7, 10, 11, 4}, {7, 20, 21, 3}}, 7},
    {"HighIndexBackground", 3, 1, {{255, 0, 1, 3}}, 255},
};

class BackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundTest, FindsTheIndex) {
  const BackgroundCase& c = GetParam();
  auto map = BlankMap(c.width, c.height, 0);
  map->m_background = 42;
  for (const auto& band : c.bands) Paint(*map, 0, band.top, band.columns, band.bottom, band.value);
  FindBackgroundIndex(*map);
  EXPECT_EQ(map->m_background, c.background);
}

INSTANTIATE_TEST_SUITE_P(Background, BackgroundTest, ::testing::ValuesIn(kBackgrounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisTest, MonochromeBackgroundTieIsZero) {
  // One row of two pixels, one set and one clear.
  ASSERT_EQ(Build(Fields(2, 1, 1), {0x80, 0, 0, 0}), ColorMapBuild::kBuilt);
  EXPECT_EQ(m_map->m_background, 0);
  ASSERT_EQ(Build(Fields(3, 1, 1), {0xC0, 0, 0, 0}), ColorMapBuild::kBuilt);
  EXPECT_EQ(m_map->m_background, 1);
}

}  // namespace
