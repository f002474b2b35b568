/*
 * Cuts a stream of mixed values at each possible length and expects the loading archive to throw
 * endOfFile. MixedStream builds the bytes and ReadMixed takes them apart in the same order, so the
 * two must change together. The last test shows the contrast: a plain Read returns a short count
 * instead of throwing.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/host/classlib/ArchiveTestSupport.h"

namespace {

// One of every read, wide text included (which only files from elsewhere contain).
Bytes MixedStream() {
  const Bytes written = Stored([](CArchive& ar) {
    ar << int32_t{-5} << CString("Data Set 1") << uint16_t{3};
    ar.WriteCount(0x10000);
    ar << 0.125 << CString(std::string(300, 'p').c_str()) << uint8_t{1} << int16_t{-1}
       << uint32_t{2};
    const uint8_t raw[5] = {1, 2, 3, 4, 5};
    ar.Write(raw, sizeof(raw));
  });
  // Appended by hand because the archive stores a CString in narrow form. The 02 counts UTF-16
  // units, so four bytes follow.
  return Concat(written, {0xFF, 0xFE, 0xFF, 0x02, 'o', 0x00, 'k', 0x00});
}

void ReadMixed(CArchive& ar) {
  int32_t i32 = 0;
  CString name, long_text, wide;
  uint16_t u16 = 0;
  double d = 0;
  uint8_t u8 = 0;
  int16_t i16 = 0;
  uint32_t u32 = 0;
  uint8_t raw[5];
  ar >> i32 >> name >> u16;
  EXPECT_EQ(ar.ReadCount(), 0x10000u);
  ar >> d >> long_text >> u8 >> i16 >> u32;
  ar.ReadExactly(raw, sizeof(raw));
  ar >> wide;
  EXPECT_TRUE(wide == "ok");
}

TEST(ArchiveTruncationTest, EveryCutThrowsEndOfFile) {
  const Bytes whole = MixedStream();
  // Shows first that the uncut stream loads completely; otherwise the failures below would prove
  // nothing about the cuts.
  ASSERT_TRUE(LoadedWhole(whole, ReadMixed));

  for (int bufferSize : {1, 5, 4096}) {
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "buffer " << bufferSize << ", cut at " << cut);
      // An exact-size copy, so the sanitizer sees any read past the cut.
      const Bytes head(whole.begin(), whole.begin() + cut);
      CMemFile file(head.data(), static_cast<UINT>(head.size()));
      CArchive archive(&file, CArchive::load, bufferSize);
      try {
        ReadMixed(archive);
        ADD_FAILURE() << "a cut stream was read to the end";
      } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
      }
    }
  }
}

TEST(ArchiveTruncationTest, PlainReadAnswersWhatIsThere) {
  const Bytes bytes = {1, 2, 3};
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  // With a buffer of 2, the three bytes can't come from a single buffer load, so Read has to go on
  // until the file ends.
  CArchive archive(&file, CArchive::load, 2);
  uint8_t out[8] = {};
  EXPECT_EQ(archive.Read(out, sizeof(out)), 3u);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(archive.Read(out, sizeof(out)), 0u);
}

}  // namespace
