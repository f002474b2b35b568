/*
 * Writes small PCX files to disk and checks the DIB block that the reader makes of them. PcxFile
 * assembles header, coded data and optional palette, and ReadPcxBytes passes the result through a
 * temporary file, since the reader takes a path. The tests cover run decoding, row order and
 * padding, and refusal of bad files. The fixture watches the count of live blocks and the largest
 * request, so leaks and oversized allocations are noticed. The last tests call the run and palette
 * readers directly on an open FILE.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/host/raster/RasterTestSupport.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/PcxReader.h"

namespace {

// A file with the given bytes, removed again at the end of the test.
class TemporaryFile {
 public:
  explicit TemporaryFile(const Bytes& bytes) {
    // mkstemp needs a writable array, as it replaces the six X's in place with a unique ending.
    char name[] = "/tmp/vellor-raster-XXXXXX";
    const int fd = ::mkstemp(name);
    m_path = name;
    // A constructor cannot use the fatal GoogleTest checks, which return from the function, so a
    // failed setup stops the program.
    if (fd < 0) std::abort();
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
  }
  ~TemporaryFile() { std::remove(m_path.c_str()); }
  // A copy would remove the same path a second time, or while the other object still needs it.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const char* path() const { return m_path.c_str(); }

 private:
  std::string m_path;
};

// The limits are inclusive, so the width is xMax - xMin + 1 and the defaults describe a single
// pixel.
struct PcxHeader {
  BYTE bitsPerPixel = 1;
  BYTE planes = 1;
  int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int16_t bytesPerLine = 0;
};

// A PCX file: the 128-byte header, the coded data and, when asked, the marker and a palette
// whose triple i holds the colours of entry i of ColorTable.
Bytes PcxFile(const PcxHeader& h, const Bytes& data, bool withPalette = false) {
  Bytes bytes(128, 0);
  bytes[0] = 0x0A;
  bytes[1] = 5;
  bytes[2] = 1;
  bytes[3] = h.bitsPerPixel;
  // Stores a 16-bit value low byte first; negative values keep their bit pattern, which the tests
  // of bad headers rely on.
  auto put16 = [&](size_t at, int16_t v) {
    bytes[at] = static_cast<BYTE>(v);
    bytes[at + 1] = static_cast<BYTE>(static_cast<uint16_t>(v) >> 8);
  };
  put16(4, h.xMin);
  put16(6, h.yMin);
  put16(8, h.xMax);
  put16(10, h.yMax);
  bytes[65] = h.planes;
  put16(66, h.bytesPerLine);
  Append(bytes, data);
  if (withPalette) {
    // The marker comes directly before the 768 palette bytes, so the palette can be found from the
    // file's end whatever the length of the coded data.
    bytes.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
      bytes.push_back(TableRed(i));
      bytes.push_back(TableGreen(i));
      bytes.push_back(TableBlue(i));
    }
  }
  return bytes;
}

PcxHeader Mono(int16_t width, int16_t height, int16_t bytesPerLine) {
  PcxHeader h;
  // The limits are inclusive: a width of 100 gives xMax 99.
  h.xMax = static_cast<int16_t>(width - 1);
  h.yMax = static_cast<int16_t>(height - 1);
  h.bytesPerLine = bytesPerLine;
  return h;
}

HGLOBAL ReadPcxBytes(const Bytes& file) {
  // The file exists until the return value has been made and is removed on leaving, also when the
  // reader refuses it.
  TemporaryFile temporary(file);
  return ReadPcxFile(temporary.path());
}

// Row `row` of the block counted from its start (the bottom row of the picture).
Bytes BlockRow(const Bytes& dib, size_t row, size_t stride) {
  const BYTE* bits = DibBits(dib.data());
  return Bytes(bits + row * stride, bits + (row + 1) * stride);
}

class PcxReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_blocksBefore = HostGlobalBlocksAlive();
    // The largest request is a running maximum, so it must start from zero for a test to judge its
    // own allocations.
    HostResetGlobalLargestRequest();
  }
  void TearDown() override {
    EXPECT_EQ(HostGlobalBlocksAlive(), m_blocksBefore) << "a block was left behind";
  }
  size_t m_blocksBefore = 0;
};

TEST_F(PcxReaderTest, MonochromeRowsArePaddedToTheStrideAndStoredBottomUp) {
  // 100 pixels wide with 14 bytes per line: stride 16.
  Bytes data;
  // The values reach at most 2 * 16 + 13 = 45, below 0xC0, so each byte stands for itself and is
  // not taken as a run code.
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 14; ++k) data.push_back(static_cast<BYTE>(row * 16 + k));
  OwnedGlobal block(ReadPcxBytes(PcxFile(Mono(100, 3, 14), data)));
  ASSERT_TRUE(block);
  const Bytes dib = block.Contents();
  ASSERT_EQ(dib.size(), 40u + 8 + 3 * 16);

  Bytes expectedHeader = InfoHeader(100, 3, 1);
  EXPECT_EQ(Bytes(dib.begin(), dib.begin() + 40), expectedHeader);
  // Entry 0 is black and entry 1 white, each as blue, green, red and a zero byte.
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 48), (Bytes{0, 0, 0, 0, 255, 255, 255, 0}));
  for (int row = 0; row < 3; ++row) {
    Bytes expected(data.begin() + row * 14, data.begin() + (row + 1) * 14);
    expected.resize(16, 0);
    // Picture row 0 is the last row of the block, so row r is looked for at 2 - r.
    EXPECT_EQ(BlockRow(dib, 2 - row, 16), expected) << "picture row " << row;
  }
}

TEST_F(PcxReaderTest, TwoHundredFiftySixColoursTakeThePaletteFromTheLast768Bytes) {
  Bytes data;
  // 0xFF is a run of 0xFF - 0xC0 = 63, the longest there is, so a row of 320 equal pixels needs
  // six codes.
  for (int i = 0; i < 5; ++i) Append(data, {0xFF, 0x07});  // 5 x 63
  Append(data, {0xC5, 0x07});                              // + 5 = 320
  // The remainder keeps the values below 0xC0, so the second row is stored uncoded.
  for (int i = 0; i < 320; ++i) data.push_back(static_cast<BYTE>(i % 0xC0));
  PcxHeader h;
  h.bitsPerPixel = 8;
  h.xMax = 319;
  h.yMax = 1;
  h.bytesPerLine = 320;
  const Bytes file = PcxFile(h, data, true);
  OwnedGlobal block(ReadPcxBytes(file));
  ASSERT_TRUE(block);
  const Bytes dib = block.Contents();
  ASSERT_EQ(dib.size(), 40u + 1024 + 2 * 320);
  EXPECT_EQ(DibColorCount(dib.data()), 256);
  // The first entry comes from the bytes at length - 768, red first.
  const size_t palette = file.size() - 768;
  // The file has red first and the DIB blue first, so the outer two bytes change places.
  EXPECT_EQ(dib[40], file[palette + 2]);
  EXPECT_EQ(dib[41], file[palette + 1]);
  EXPECT_EQ(dib[42], file[palette]);
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.begin() + 40 + 1024), ColorTable(256, 4));
  EXPECT_EQ(BlockRow(dib, 1, 320), Bytes(320, 0x07));
  // The six run codes of the first row take 12 bytes; the second picture row starts after them and
  // lands first in the block.
  EXPECT_EQ(BlockRow(dib, 0, 320), Bytes(data.begin() + 12, data.end()));
}

TEST_F(PcxReaderTest, RunCodesOfCountZeroFiveAndSingleBytes) {
  // C0 AA stores nothing, C5 07 five 0x07, a lone 3F once.
  OwnedGlobal block(
      ReadPcxBytes(PcxFile(Mono(64, 1, 8), {0xC0, 0xAA, 0xC5, 0x07, 0x3F, 0x12, 0x12})));
  ASSERT_TRUE(block);
  // 0 + 5 + 1 + 1 + 1 = 8 bytes fill the row exactly.
  EXPECT_EQ(BlockRow(block.Contents(), 0, 8), (Bytes{7, 7, 7, 7, 7, 0x3F, 0x12, 0x12}));
}

TEST_F(PcxReaderTest, ARunPastTheEndOfARowCarriesOnIntoTheNext) {
  // The run of 6 fills the first row of 4 and puts 2 bytes into the second, so the rest of a run
  // has to be kept between rows.
  OwnedGlobal block(ReadPcxBytes(PcxFile(Mono(32, 2, 4), {0xC6, 0xAA, 0x01, 0x02})));
  ASSERT_TRUE(block);
  const Bytes dib = block.Contents();
  EXPECT_EQ(BlockRow(dib, 1, 4), (Bytes{0xAA, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(BlockRow(dib, 0, 4), (Bytes{0xAA, 0xAA, 0x01, 0x02}));
}

TEST_F(PcxReaderTest, RowsKeepTheDibStrideWhenTheFileHasMoreBytesPerLine) {
  // 8 pixels from x 10 and y 5, with 8 bytes per line where one would do: the DIB's rows are
  // 4 bytes, as every reader of its bits expects, and the surplus bytes are dropped.
  PcxHeader h = Mono(8, 2, 8);
  h.xMin = 10;
  h.xMax = 17;
  h.yMin = 5;
  h.yMax = 6;
  OwnedGlobal block(ReadPcxBytes(
      PcxFile(h, {1, 2, 3, 4, 5, 6, 7, 8, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18})));
  ASSERT_TRUE(block);
  const Bytes dib = block.Contents();
  EXPECT_EQ(DibWidth(dib.data()), 8);
  EXPECT_EQ(DibHeight(dib.data()), 2);
  ASSERT_EQ(dib.size(), 40u + 8 + 2 * 4);  // two rows of 4 bytes
  // Bytes 5 to 8 of the line must still be consumed, or the second row would begin with them
  // instead of 0x11.
  EXPECT_EQ(BlockRow(dib, 1, 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(BlockRow(dib, 0, 4), (Bytes{0x11, 0x12, 0x13, 0x14}));
}

TEST_F(PcxReaderTest, DataEndingAtAnyByteGiveNothing) {
  Bytes data;
  for (int row = 0; row < 3; ++row)
    Append(data, {0xC3, 0x55, 0x10, 0x20});  // 5 bytes a row, 4 coded
  const Bytes whole = PcxFile(Mono(40, 3, 5), data);
  OwnedGlobal complete(ReadPcxBytes(whole));
  ASSERT_TRUE(complete);
  // The file has 128 + 12 = 140 bytes. The cuts fall inside the header, between rows, and between
  // a run code and its data byte, and one missing byte is enough to refuse the file.
  for (size_t length = 0; length < whole.size(); ++length)
    EXPECT_EQ(ReadPcxBytes(Bytes(whole.begin(), whole.begin() + length)), nullptr)
        << length << " bytes";
}

TEST_F(PcxReaderTest, RefusesUnsupportedAndImpossibleHeadersBeforeAllocating) {
  // The header is taken by value, so each case changes its own copy and has one fault alone.
  auto with = [](PcxHeader h, auto change) {
    change(h);
    return h;
  };
  const PcxHeader mono = Mono(100, 2, 14);
  // 2 rows of 14 bytes are all the data the unchanged header needs, so a refusal comes from the
  // changed field and not from short data.
  const Bytes rows(28, 0x01);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"4 bits per pixel", PcxFile(with(mono, [](PcxHeader& h) { h.bitsPerPixel = 4; }), rows)},
      {"24 bits per pixel", PcxFile(with(mono, [](PcxHeader& h) { h.bitsPerPixel = 24; }), rows)},
      {"0 bits per pixel", PcxFile(with(mono, [](PcxHeader& h) { h.bitsPerPixel = 0; }), rows)},
      {"four planes", PcxFile(with(mono, [](PcxHeader& h) { h.planes = 4; }), Bytes(4 * 28, 1))},
      {"Xmax below Xmin", PcxFile(with(mono, [](PcxHeader& h) { h.xMin = 5, h.xMax = 4; }), rows)},
      {"Ymax below Ymin", PcxFile(with(mono, [](PcxHeader& h) { h.yMin = 0, h.yMax = -1; }), rows)},
      {"0 bytes per line", PcxFile(with(mono, [](PcxHeader& h) { h.bytesPerLine = 0; }), rows)},
      {"negative bytes per line",
       PcxFile(with(mono, [](PcxHeader& h) { h.bytesPerLine = -14; }), rows)},
      {"fewer bytes per line than the width needs",
       PcxFile(with(mono, [](PcxHeader& h) { h.bytesPerLine = 12; }), rows)},
      {"65536 x 65536 in a small file", PcxFile(with(mono,
                                                     [](PcxHeader& h) {
                                                       // The width is 32767 + 32768 + 1 = 65536, which does
                                                       // not fit in 16 bits. At 8192 bytes a line the
                                                       // picture would take 512 MB, far more than 4000
                                                       // coded bytes can give.
                                                       h.xMin = h.yMin = INT16_MIN;
                                                       h.xMax = h.yMax = INT16_MAX;
                                                       h.bytesPerLine = 8192;
                                                     }),
                                                Bytes(4000, 0xFF))},
      {"256 colours without room for the palette",
       PcxFile(with(mono, [](PcxHeader& h) { h.bitsPerPixel = 8, h.bytesPerLine = 100; }),
               Bytes(200, 1))},
      {"a header cut short", Bytes(127, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadPcxBytes(c.file), nullptr) << c.name;
    // Zero means that no memory was asked for, so the header and file size must be judged first.
    // As the value is a maximum, a request made by an earlier case would show here too.
    EXPECT_EQ(HostGlobalLargestRequest(), 0u) << c.name;
  }
  EXPECT_EQ(ReadPcxFile("/nonexistent/vellor/plot.pcx"), nullptr);
  EXPECT_EQ(ReadPcxFile(nullptr), nullptr);
}

TEST_F(PcxReaderTest, DataThatEndEarlyAreFoundOutWithABlockInProportionToTheFile) {
  // Enough coded bytes to pass the size test, but all of them runs of nothing.
  Bytes data;
  // 4000 bytes could code up to 2000 * 63 = 126000 bytes, more than the 63 * 1000 needed, so the
  // shortage is found just by decoding.
  for (int i = 0; i < 2000; ++i) Append(data, {0xC0, 0x00});
  const Bytes file = PcxFile(Mono(504, 1000, 63), data);
  EXPECT_EQ(ReadPcxBytes(file), nullptr);
  EXPECT_GT(HostGlobalLargestRequest(), 0u);
  // Bounds memory by the file's size and not by what its header claims: here 32 * 4128 = 132096
  // bytes.
  EXPECT_LE(HostGlobalLargestRequest(), 32 * file.size());
}

TEST_F(PcxReaderTest, MemoryThatCannotBeHadGivesNothing) {
  const Bytes file = PcxFile(Mono(64, 1, 8), Bytes(8, 1));  // a block of 40 + 8 + 8 bytes
  // One byte below the 56 that are needed.
  HostSetGlobalAllocLimit(55);
  EXPECT_EQ(ReadPcxBytes(file), nullptr);
  HostSetGlobalAllocLimit(0);
  OwnedGlobal block(ReadPcxBytes(file));
  EXPECT_TRUE(block);
}

// The FILE holding these bytes, positioned at its start.
std::FILE* FileOf(const Bytes& bytes) {
  // The system deletes this file when it is closed, so no path has to be cleaned up.
  std::FILE* file = std::tmpfile();
  if (file && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  if (file) std::rewind(file);
  return file;
}

TEST(ReadPcxRunTest, ReadsCodesUntilTheFileEndsAtEitherByteOfOne) {
  // The sixth and seventh bytes are one run: after the code FF, C1 is data although it looks like
  // a code. The final C5 has no data byte.
  std::FILE* file = FileOf({0xC5, 0x07, 0x3F, 0xC0, 0xAA, 0xFF, 0xC1, 0xC5});
  ASSERT_NE(file, nullptr);
  const struct {
    BYTE data;
    UINT count;
  } expected[] = {{0x07, 5}, {0x3F, 1}, {0xAA, 0}, {0xC1, 63}};
  for (const auto& run : expected) {
    BYTE data = 0;
    // Starting at 99 shows that a count of 0 was really written.
    UINT count = 99;
    ASSERT_TRUE(ReadPcxRun(file, data, count));
    EXPECT_EQ(data, run.data);
    EXPECT_EQ(count, run.count);
  }
  BYTE data = 0;
  UINT count = 0;
  EXPECT_FALSE(ReadPcxRun(file, data, count)) << "a run code without its data byte";
  // The first failure met the end at the data byte; this one meets it at the code itself.
  EXPECT_FALSE(ReadPcxRun(file, data, count));
  std::fclose(file);
}

TEST(ReadPcxPaletteTest, FillsTheTableFromTheEndAndReturnsToTheData) {
  // Seven data bytes and the marker lie between header and palette, so a reader that assumed a
  // fixed palette position would fail.
  Bytes bytes(128 + 7, 0x33);
  bytes.push_back(0x0C);
  for (int i = 0; i < 256; ++i) Append(bytes, {TableRed(i), TableGreen(i), TableBlue(i)});
  std::FILE* file = FileOf(bytes);
  ASSERT_NE(file, nullptr);
  RGBQUAD table[256];
  ASSERT_TRUE(ReadPcxPalette(file, table));
  // The position must be back at 128, where the coded data start, because rows are decoded after
  // the palette has been read.
  EXPECT_EQ(std::ftell(file), 128);
  const auto* entries = reinterpret_cast<const BYTE*>(table);
  EXPECT_EQ(Bytes(entries, entries + sizeof table), ColorTable(256, 4));
  std::fclose(file);

  // One byte less than a palette, so there is no position 768 bytes before the end.
  file = FileOf(Bytes(767, 0));
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(ReadPcxPalette(file, table));
  std::fclose(file);
}

}  // namespace
