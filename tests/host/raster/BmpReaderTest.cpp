/*
 * Feeds bitmap files from memory to ReadBmpFile and checks the block it returns. A good file gives
 * the DIB without its file header, in a block as long as the whole file. Bad input gives null,
 * whereas a device error leaves as an exception. The fixture counts live global blocks around each
 * test, so a block leaked on any of these paths fails the test that caused it.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CMemFile.h"
#include "tests/host/raster/RasterTestSupport.h"
#include "vellor/raster/BmpReader.h"
#include "vellor/raster/Dib.h"

namespace {

// A 2 x 2, 8-bit picture with a full 256-entry table.
Bytes SmallDib() {
  // Each row of 2 pixels is padded to 4 bytes, so the DIB takes 40 + 1024 + 8 = 1072 bytes.
  Bytes dib = InfoHeader(2, 2, 8);
  Append(dib, ColorTable(256, 4));
  Append(dib, {1, 2, 0, 0, 3, 4, 0, 0});
  return dib;
}

HGLOBAL ReadFromBytes(const Bytes& bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  return ReadBmpFile(file);
}

// A file whose length, taken before reading, promises more than it then delivers, as when the
// file is cut short while it is read.
class ShrinkingFile : public CMemFile {
 public:
  ShrinkingFile(const Bytes& bytes, uint32_t claimedLength)
      : CMemFile(bytes.data(), static_cast<UINT>(bytes.size())), m_claimedLength(claimedLength) {}
  // Reads still come from the shorter bytes, so the reader finds out about the shortage while
  // reading.
  uint32_t GetLength() const override { return m_claimedLength; }

 private:
  uint32_t m_claimedLength;
};

// A file whose device fails once the header has been read.
class FailingFile : public CMemFile {
 public:
  explicit FailingFile(const Bytes& bytes)
      : CMemFile(bytes.data(), static_cast<UINT>(bytes.size())) {}
  UINT Read(void* buffer, UINT count) override {
    // 14 is the length of the file header. The read at position 0 goes through and the next one
    // throws.
    if (GetPosition() >= 14) throw CFileException(CFileException::hardIO, 5, "scan.bmp");
    return CMemFile::Read(buffer, count);
  }
};

class BmpReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { m_blocksBefore = HostGlobalBlocksAlive(); }
  // Owners local to the test body are gone by now, so the count must be back at its start. The
  // limit is lifted here too, in case a test ended before doing so.
  void TearDown() override {
    HostSetGlobalAllocLimit(0);
    EXPECT_EQ(HostGlobalBlocksAlive(), m_blocksBefore) << "a block was left behind";
  }
  size_t m_blocksBefore = 0;
};

TEST_F(BmpReaderTest, BlockHoldsThePackedDibAndTheFileHeadersLengthOfZeros) {
  const Bytes dib = SmallDib();
  OwnedGlobal block(ReadFromBytes(BmpFile(dib)));
  ASSERT_TRUE(block);
  const Bytes contents = block.Contents();
  // The block is sized by the file, 1072 + 14 = 1086 bytes, which leaves 14 unused bytes at its
  // end.
  ASSERT_EQ(contents.size(), dib.size() + 14);
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), contents.begin()));
  EXPECT_EQ(Bytes(contents.end() - 14, contents.end()), Bytes(14, 0));
}

TEST_F(BmpReaderTest, BitsAreTakenRightAfterTheColourTableWhateverTheOffsetSays) {
  // The file puts 6 bytes of gap between the table and the bits and says so in its header.
  Bytes dib = InfoHeader(2, 1, 8, 2);
  Append(dib, ColorTable(2, 4));
  Append(dib, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 1, 0, 0, 0});
  // The offset of 68 points past the gap, but the bits are still expected at 40 + 2 * 4 = 48 in
  // the DIB.
  OwnedGlobal block(ReadFromBytes(BmpFile(dib, 14 + 48 + 6)));
  ASSERT_TRUE(block);
  const Bytes contents = block.Contents();
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), contents.begin()));
  EXPECT_EQ(DibBits(contents.data()) - contents.data(), 48);
  // The first gap byte is therefore read as the first pixel.
  EXPECT_EQ(DibBits(contents.data())[0], 0xEE);
}

TEST_F(BmpReaderTest, RefusesFilesThatAreNoBitmapFiles) {
  const Bytes whole = BmpFile(SmallDib());
  Bytes wrongType = whole;
  wrongType[0] = 'M';
  wrongType[1] = 'B';
  Bytes headerOnly(whole.begin(), whole.begin() + 14);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"one byte", {'B'}},
      {"13 bytes", Bytes(whole.begin(), whole.begin() + 13)},
      {"the file header alone", headerOnly},
      {"MB", wrongType},
      {"a DIB without file header", SmallDib()},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFromBytes(c.bytes), nullptr) << c.name;
}

TEST_F(BmpReaderTest, AFileCutShortWhileReadingGivesNothing) {
  const Bytes whole = BmpFile(SmallDib());
  ShrinkingFile file(Bytes(whole.begin(), whole.end() - 5), static_cast<uint32_t>(whole.size()));
  EXPECT_EQ(ReadBmpFile(file), nullptr);
}

TEST_F(BmpReaderTest, ABlockAsLongAsTheFileThatCannotBeHadGivesNothing) {
  const Bytes whole = BmpFile(SmallDib());
  // Failing at one byte less and succeeding at exactly the file's length pins the request to that
  // length.
  HostSetGlobalAllocLimit(whole.size() - 1);
  EXPECT_EQ(ReadFromBytes(whole), nullptr);
  HostSetGlobalAllocLimit(whole.size());
  OwnedGlobal block(ReadFromBytes(whole));
  EXPECT_TRUE(block);
}

TEST_F(BmpReaderTest, AFileErrorPassesOnAndLeavesNoBlock) {
  FailingFile file(BmpFile(SmallDib()));
  try {
    ReadBmpFile(file);
    // Reached just when nothing was thrown; without it a swallowed error would pass unnoticed.
    ADD_FAILURE() << "the file error was swallowed";
  } catch (const CFileException& error) {
    EXPECT_EQ(error.m_cause, CFileException::hardIO);
  }
}

}  // namespace
