/*
 * Pins down the byte format and buffering of CArchive over memory files. The encoding tests store
 * a value with Stored, compare it with literal bytes, and load bytes back through LoadedWhole,
 * which also demands that nothing is left over. The buffer tests repeat this with tiny buffers,
 * count the calls that reach the file, and check where the file stands after Flush. The remaining
 * tests cover what Close, destruction and use in the wrong direction do. Archives have to be
 * closed before their file is inspected, since stored values wait in the buffer until then.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "tests/host/classlib/ArchiveTestSupport.h"

namespace {

struct StringPrefixCase {
  int length;
  Bytes prefix;
};
void PrintTo(const StringPrefixCase& c, std::ostream* out) { *out << "length " << c.length; }

class StringPrefixTest : public testing::TestWithParam<StringPrefixCase> {};

TEST_P(StringPrefixTest, WritesTheShortestPrefixAndReadsItBack) {
  const StringPrefixCase& c = GetParam();
  CString text;
  // Cycling through the alphabet makes a lost or shifted character visible in the comparison.
  for (int i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);

  const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });

  // Fatal, because the prefix slice and the memcmp below rely on this many bytes being there.
  ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.length));
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
  EXPECT_EQ(std::memcmp(bytes.data() + c.prefix.size(), text.GetString(), c.length), 0);

  // Starts with text so that the case of length 0 proves loading replaces the old content.
  CString loaded("not touched");
  EXPECT_TRUE(LoadedWhole(bytes, [&](CArchive& ar) { ar >> loaded; }));
  EXPECT_TRUE(loaded == text);
}

// Lengths up to 254 take one byte. From 255 on, 0xFF introduces a 16-bit little-endian length,
// which ends at 65533: 0xFFFE after 0xFF is the mark of wide text and 0xFFFF leads to the 32-bit
// form. So 65534 already needs seven bytes, and 70000, which is 0x11170, ends in 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StringPrefixTest,
    testing::Values(StringPrefixCase{0, {0x00}}, StringPrefixCase{254, {0xFE}},
                    StringPrefixCase{255, {0xFF, 0xFF, 0x00}},
                    StringPrefixCase{65533, {0xFF, 0xFD, 0xFF}},
                    StringPrefixCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                    StringPrefixCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));

struct StringReadCase {
  const char* name;
  Bytes bytes;
  std::string expected;
};
void PrintTo(const StringReadCase& c, std::ostream* out) { *out << c.name; }

class StringReadTest : public testing::TestWithParam<StringReadCase> {};

// Covers forms that the writer doesn't choose for these lengths, so they are only read and not
// stored again.
TEST_P(StringReadTest, AcceptsEveryPrefixForm) {
  const StringReadCase& c = GetParam();
  CString loaded;
  EXPECT_TRUE(LoadedWhole(c.bytes, [&](CArchive& ar) { ar >> loaded; }));
  // Built from pointer and length, so an embedded zero would not hide a wrong length.
  EXPECT_EQ(std::string(loaded.GetString(), loaded.GetLength()), c.expected);
}

// UTF-16 units of the letter A, low byte first: two bytes for each counted character.
Bytes WideLatinA(int count) {
  Bytes units;
  for (int i = 0; i < count; ++i) units.insert(units.end(), {'A', 0x00});
  return units;
}

// FF FE FF marks wide text, and an ordinary length prefix follows it, counting 16-bit units and
// not bytes. In WideWithLongPrefix, FF 2C 01 means 0x012C, so 300 units or 600 bytes follow. The
// non-ASCII case reads three units, 0041, 00E9 and 20AC; the last one becomes a question mark.
INSTANTIATE_TEST_SUITE_P(
    Forms, StringReadTest,
    testing::Values(
        StringReadCase{"LongFormOfAShortLength", {0xFF, 0x02, 0x00, 'h', 'i'}, "hi"},
        StringReadCase{"HugeFormOfAShortLength", {0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 'h', 'i'}, "hi"},
        // Wide: ASCII passes, U+00E9 is its own Latin-1 byte, U+20AC has none here.
        StringReadCase{"WideAsciiAndNonAscii",
                       {0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xE9, 0x00, 0xAC, 0x20},
                       "A\xE9?"},
        StringReadCase{"WideEmpty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
        StringReadCase{"WideWithLongPrefix",
                       Concat({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}, WideLatinA(300)),
                       std::string(300, 'A')},
        StringReadCase{"WideWithHugePrefix",
                       Concat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0}, WideLatinA(2)),
                       "AA"}),
    [](const testing::TestParamInfo<StringReadCase>& info) { return info.param.name; });

// After the first FF FE FF a length must follow. A second mark in its place has to be refused
// rather than taken as the 16-bit length 0xFFFE.
TEST(ArchiveStringTest, WideMarkInsideAWidePrefixIsABadFormat) {
  const Bytes bytes = {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&file, CArchive::load);
  CString loaded;
  try {
    archive >> loaded;
    FAIL() << "a doubled wide mark was accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
  }
}

struct CountCase {
  uint32_t count;
  Bytes bytes;
};
void PrintTo(const CountCase& c, std::ostream* out) { *out << "count " << c.count; }

class CountTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountTest, EncodesAndDecodes) {
  const CountCase& c = GetParam();
  EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
  // No case has the count 1, so a read that stores nothing can't pass, not even for the count 0.
  uint32_t loaded = 1;
  EXPECT_TRUE(LoadedWhole(c.bytes, [&](CArchive& ar) { loaded = ar.ReadCount(); }));
  EXPECT_EQ(loaded, c.count);
}

// Counts below 0xFFFF take two bytes. 0xFFFF is the escape to a 32-bit value, so the count 0xFFFF
// itself needs six. Unlike a string length, 0xFFFE still fits the short form, as counts have no
// wide mark.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, CountTest,
    testing::Values(CountCase{0, {0x00, 0x00}}, CountCase{0xFFFE, {0xFE, 0xFF}},
                    CountCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                    CountCase{0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}}));

TEST(ArchiveNumberTest, NumbersAreLittleEndianAndComeBack) {
  const Bytes bytes = Stored([](CArchive& ar) {
    // The braced types pick the overload, and with it the number of bytes written: -2 takes four
    // bytes as int32_t and two as int16_t.
    ar << int32_t{91165} << int32_t{-2} << uint32_t{0xDEADBEEF} << uint16_t{0xABCD} << int16_t{-2}
       << uint8_t{0x7F} << 1.0 << -2.5;
  });
  // 91165 is 0x1641D, stored as 1D 64 01 00. The doubles are IEEE 754 with the low byte first, so
  // 1.0 ends in F0 3F and -2.5 in 04 C0.
  const Bytes expected = {0x1D, 0x64, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD,
                          0xDE, 0xCD, 0xAB, 0xFE, 0xFF, 0x7F, 0,    0,    0,    0,    0,
                          0,    0xF0, 0x3F, 0,    0,    0,    0,    0,    0,    0x04, 0xC0};
  ASSERT_EQ(bytes, expected);

  int32_t magic = 0, minusTwo = 0;
  uint32_t word = 0;
  uint16_t half = 0;
  int16_t shortMinusTwo = 0;
  uint8_t byte = 0;
  double one = 0, minusTwoAndHalf = 0;
  EXPECT_TRUE(LoadedWhole(bytes, [&](CArchive& ar) {
    ar >> magic >> minusTwo >> word >> half >> shortMinusTwo >> byte >> one >> minusTwoAndHalf;
  }));
  EXPECT_EQ(magic, 91165);
  EXPECT_EQ(minusTwo, -2);
  EXPECT_EQ(word, 0xDEADBEEFu);
  EXPECT_EQ(half, 0xABCD);
  EXPECT_EQ(shortMinusTwo, -2);
  EXPECT_EQ(byte, 0x7F);
  EXPECT_EQ(one, 1.0);
  EXPECT_EQ(minusTwoAndHalf, -2.5);
}

// Values that straddle buffer edges, and blocks larger than the buffer.
void WriteMixed(CArchive& ar) {
  // The loading lambda in BufferSizeDoesNotChangeTheBytes reads these values in the same order and
  // types; the stream holds no type marks, so change both together.
  ar << int32_t{7} << CString("Data Set 1") << 3.25;
  ar.WriteCount(0x10000);
  const std::string block(5000, 'x');
  ar.Write(block.data(), static_cast<UINT>(block.size()));
  ar << uint16_t{9} << CString(std::string(300, 'y').c_str());
}

TEST(ArchiveBufferTest, BufferSizeDoesNotChangeTheBytes) {
  const Bytes reference = Stored(WriteMixed);
  // Sizes 1, 3 and 7 are smaller than a double, so single values have to be pieced together across
  // refills. The block of 5000 exceeds even 4096.
  for (int bufferSize : {1, 3, 7, 4096}) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(Stored(WriteMixed, bufferSize), reference);
    EXPECT_TRUE(LoadedWhole(
        reference,
        [](CArchive& ar) {
          int32_t number = 0;
          CString name, tail;
          double value = 0;
          uint16_t small = 0;
          ar >> number >> name >> value;
          const uint32_t count = ar.ReadCount();
          const Bytes block = ar.ReadBytes(5000);
          ar >> small >> tail;
          EXPECT_EQ(number, 7);
          EXPECT_TRUE(name == "Data Set 1");
          EXPECT_EQ(value, 3.25);
          EXPECT_EQ(count, 0x10000u);
          EXPECT_EQ(block, Bytes(5000, 'x'));
          EXPECT_EQ(small, 9);
          EXPECT_EQ(tail.GetLength(), 300);
        },
        bufferSize));
  }
}

// A memory file that counts the calls an archive makes into it.
class CountingFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  // Counts the call, then passes it on unchanged, so the archive sees an ordinary memory file.
  UINT Read(void* buffer, UINT count) override {
    ++reads;
    return CMemFile::Read(buffer, count);
  }
  void Write(const void* buffer, UINT count) override {
    ++writes;
    CMemFile::Write(buffer, count);
  }
  int reads = 0;
  int writes = 0;
};

// A session of many small values must cost few calls into the file, in both directions.
TEST(ArchiveBufferTest, SmallValuesTravelInLargeBlocks) {
  constexpr int kValues = 1 << 18;  // 2 MiB of doubles
  // The number of full buffers that 2,097,152 bytes fill. The limits below add a small allowance,
  // so a call per value, 262,144 in all, would fail clearly.
  constexpr int kBlocks = (kValues * 8) / CArchive::kDefaultBufferSize;
  CountingFile stored;
  {
    CArchive archive(&stored, CArchive::store);
    for (int i = 0; i < kValues; ++i) archive << static_cast<double>(i);
    archive.Close();
  }
  EXPECT_LE(stored.writes, kBlocks + 1);
  ASSERT_EQ(stored.GetBytes().size(), static_cast<size_t>(kValues) * 8);

  CountingFile loaded(stored.GetBytes().data(), static_cast<UINT>(stored.GetBytes().size()));
  CArchive archive(&loaded, CArchive::load);
  for (int i = 0; i < kValues; ++i) {
    double value = 0;
    archive >> value;
    // Stops at the first wrong value instead of reporting up to 262,144 failures. The comparison
    // is exact, as doubles hold these integers without rounding.
    if (value != i) FAIL() << "value " << i << " read as " << value;
  }
  uint8_t extra = 0;
  // Reading past the last value returns 0 and makes the archive ask the file once more, which the
  // limit below allows for.
  EXPECT_EQ(archive.Read(&extra, 1), 0u);
  EXPECT_LE(loaded.reads, kBlocks + 2);  // and the one that finds the end
}

// The read-ahead of a large block goes back to the file when the archive lets it go.
TEST(ArchiveBufferTest, FlushGivesBackALargeReadAhead) {
  // One and a half buffers: after the first byte, a request for a full buffer can't be met from
  // one buffer load, yet bytes remain behind it to be read ahead.
  Bytes bytes(3 * CArchive::kDefaultBufferSize / 2);
  // 7 is odd, so any 256 neighbouring bytes all differ and a small shift in position shows.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&file, CArchive::load);
  uint8_t first = 0;
  archive >> first;
  const Bytes block = archive.ReadBytes(CArchive::kDefaultBufferSize);
  archive.Flush();
  // The file must stand right after the bytes handed out, 1 plus a full buffer, and not where
  // reading ahead had left it.
  EXPECT_EQ(file.GetPosition(), CArchive::kDefaultBufferSize + 1u);
  EXPECT_EQ(block, Bytes(bytes.begin() + 1, bytes.begin() + 1 + CArchive::kDefaultBufferSize));
  uint8_t next = 0;
  archive >> next;
  EXPECT_EQ(next, bytes[CArchive::kDefaultBufferSize + 1]);
}

TEST(ArchiveLifetimeTest, OnlyCloseWritesTheBuffer) {
  CMemFile file;
  {
    // Four bytes don't fill the default buffer, so nothing forces them out before the archive is
    // destroyed.
    CArchive archive(&file, CArchive::store);
    archive << int32_t{1};
  }
  EXPECT_TRUE(file.GetBytes().empty()) << "the destructor wrote";

  CArchive archive(&file, CArchive::store);
  archive << int32_t{1};
  archive.Close();
  EXPECT_EQ(file.GetBytes().size(), 4u);
}

TEST(ArchiveLifetimeTest, CloseReportsAFullDisk) {
  // The memory file sits on three caller-supplied bytes and can't take the four of an int32_t.
  // Storing only fills the buffer, so the failure comes out of Close, which is why only Close
  // stands inside the try.
  const Bytes room(3, 0);
  CMemFile file(room.data(), static_cast<UINT>(room.size()));
  CArchive archive(&file, CArchive::store);
  archive << int32_t{1};
  try {
    archive.Close();
    FAIL() << "the failed write went unnoticed";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
}

TEST(ArchiveLifetimeTest, FlushWhileLoadingGivesBackWhatWasReadAhead) {
  const Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&file, CArchive::load);
  uint8_t first = 0;
  archive >> first;
  // One byte has been consumed, so the position goes back to 1, and the next read continues there
  // with the value 2.
  archive.Flush();
  EXPECT_EQ(file.GetPosition(), 1u);
  uint8_t second = 0;
  archive >> second;
  EXPECT_EQ(second, 2);
}

// The cause names what the archive can do: a storing one is writeOnly when read from, a loading
// one readOnly when written to. The error must come from the operator itself, without waiting for
// Close.
TEST(ArchiveModeTest, DirectionIsEnforced) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  uint8_t byte = 0;
  try {
    storing >> byte;
    FAIL() << "read from a storing archive";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }

  CArchive loading(&file, CArchive::load);
  try {
    loading << byte;
    FAIL() << "wrote to a loading archive";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
}

}  // namespace
