// A corrupt length must not be allocated before its bytes arrive: this program counts the
// largest single request made of operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <ostream>

#include "tests/host/classlib/ArchiveTestSupport.h"

namespace {
size_t g_largestRequest = 0;
}

// Out of line, both halves: inlined into new and delete expressions, an optimising GCC sees
// malloc() and free() there and takes them for a mismatched pair.
[[gnu::noinline]] void* operator new(size_t size) {
  if (size > g_largestRequest) g_largestRequest = size;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block, size_t) noexcept { std::free(block); }

namespace {

constexpr size_t kModestRequest = 1024 * 1024;

struct HugeClaimCase {
  const char* name;
  Bytes bytes;
  bool rawBlock;  // a block read with ReadBytes after an int32 length, not a string
};
void PrintTo(const HugeClaimCase& c, std::ostream* out) { *out << c.name; }

class HugeClaimTest : public testing::TestWithParam<HugeClaimCase> {};

TEST_P(HugeClaimTest, FailsWithEndOfFileWithoutReservingTheClaim) {
  const HugeClaimCase& c = GetParam();
  CMemFile file(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
  CArchive archive(&file, CArchive::load);
  g_largestRequest = 0;
  try {
    if (c.rawBlock) {
      uint32_t size = 0;
      archive >> size;
      archive.ReadBytes(size);
    } else {
      CString text;
      archive >> text;
    }
    FAIL() << "the claimed bytes are not there";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  EXPECT_LT(g_largestRequest, kModestRequest);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, HugeClaimTest,
    testing::Values(
        HugeClaimCase{"NarrowString", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b'}, false},
        HugeClaimCase{
            "WideString", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, false},
        HugeClaimCase{"RawBlock", {0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3}, true}),
    [](const testing::TestParamInfo<HugeClaimCase>& info) { return info.param.name; });

}  // namespace
