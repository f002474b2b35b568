// The host stand-ins must answer as the Win32 calls they replace.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/common/Win32Base.h"
#include "tests/support/MulDivCases.h"

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesWhatCannotBeAnswered) {
  for (const MulDivCase& c : kMulDivCases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(GlobalMemory, ZeroFilledMovableBlockLocksAndCounts) {
  // Blocks are counted against this start value, so ones already alive do not disturb the test.
  const size_t before = HostGlobalBlocksAlive();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 64u);
  EXPECT_EQ(HostGlobalBlocksAlive(), before + 1);

  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(bytes[i], 0) << i;
  bytes[63] = 0xAB;
  // A second lock gives the same address and raises the lock count to two, which takes two unlocks
  // to undo.
  EXPECT_EQ(GlobalLock(block), bytes);
  EXPECT_TRUE(GlobalUnlock(block));   // still locked once
  EXPECT_FALSE(GlobalUnlock(block));  // now unlocked
  EXPECT_FALSE(GlobalUnlock(block));  // nothing more to unlock

  // Growing keeps the bytes and zero-fills the rest; a locked block cannot move.
  GlobalLock(block);
  EXPECT_EQ(GlobalReAlloc(block, 128, GMEM_ZEROINIT), nullptr);
  GlobalUnlock(block);
  // The handle stays the same but the bytes may move, so the pointer is fetched again by a new
  // lock below.
  ASSERT_EQ(GlobalReAlloc(block, 128, GMEM_ZEROINIT), block);
  bytes = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_EQ(bytes[63], 0xAB);
  EXPECT_EQ(bytes[127], 0);
  GlobalUnlock(block);

  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(HostGlobalBlocksAlive(), before);
}

TEST(GlobalMemory, AllocationLimitMakesMemoryRunOut) {
  // The limit is inclusive: 1001 bytes are refused and 1000 are granted.
  HostSetGlobalAllocLimit(1000);
  EXPECT_EQ(GlobalAlloc(GHND, 1001), nullptr);
  HGLOBAL small = GlobalAlloc(GHND, 1000);
  EXPECT_NE(small, nullptr);
  // Zero lifts the limit, which would otherwise stay in force for later tests in the process.
  HostSetGlobalAllocLimit(0);
  GlobalFree(small);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
}
