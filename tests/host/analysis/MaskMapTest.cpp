// The erase mask: storage, the bounds-tested access and the enumeration of erased pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/Exceptions.h"
#include "vellor/analysis/MaskBoundsException.h"
#include "vellor/analysis/MaskEnumeration.h"
#include "vellor/analysis/MaskMap.h"

namespace {

std::vector<std::pair<LONG, LONG>> Enumerate(const CMaskMap& mask, LONG width, LONG height) {
  std::vector<std::pair<LONG, LONG>> pixels;
  for (MaskCursor cursor = FirstMaskedPixel(mask, width, height); cursor;) {
    const POINT p = NextMaskedPixel(mask, width, height, cursor);
    pixels.emplace_back(p.x, p.y);
  }
  return pixels;
}

using Pixels = std::vector<std::pair<LONG, LONG>>;

TEST(MaskMapTest, AllocateClearAndFree) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(3, 5, TRUE));
  EXPECT_EQ(mask.m_rowCount, 3u);
  EXPECT_EQ(mask.m_colCount, 5u);
  EXPECT_EQ(mask.GetAt(4, 2), 0);
  mask.ElementAt(4, 2) = 1;
  EXPECT_EQ(mask.GetAt(4, 2), 1);
  EXPECT_TRUE(mask.IsMasked(4, 2));
  mask.Clear();
  EXPECT_EQ(mask.GetAt(4, 2), 0);
  mask.ElementAt(0, 0) = 1;
  ASSERT_TRUE(mask.Allocate(2, 2, TRUE));  // a new size loses the old marks
  EXPECT_FALSE(mask.IsMasked(0, 0));
  mask.Free();
  EXPECT_FALSE(mask.HasStorage());
  EXPECT_EQ(mask.m_rowCount, 0u);
  EXPECT_EQ(mask.m_colCount, 0u);
}

TEST(MaskMapTest, AccessOutsideTheMaskFailsWithTheBareText) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(3, 5, TRUE));
  const POINT outside[] = {{5, 0}, {0, 3}, {-1, 0}, {0, -1}, {INT32_MIN, INT32_MIN}};
  for (const POINT& p : outside) {
    try {
      mask.ElementAt(p.x, p.y) = 1;
      ADD_FAILURE() << p.x << "," << p.y << " was accepted";
    } catch (const CException& e) {  // how the document framework catches what it reports
      EXPECT_STREQ(e.GetErrorMessage(), "out of bounds error");
    }
    EXPECT_THROW(mask.GetAt(p.x, p.y), CMaskBoundsException);
    EXPECT_FALSE(mask.SetAt(p.x, p.y, 1));
    EXPECT_FALSE(mask.IsMasked(p.x, p.y));
  }
  CMaskMap empty;
  EXPECT_THROW(empty.ElementAt(0, 0), CMaskBoundsException);
  EXPECT_FALSE(empty.SetAt(0, 0, 1));
}

TEST(MaskMapTest, AllocationBeyondTheCeilingFailsCleanly) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(2, 2, TRUE));
  EXPECT_FALSE(mask.Allocate(0xFFFFFFFFu, 0xFFFFFFFFu, TRUE));
  EXPECT_FALSE(mask.HasStorage());
  EXPECT_EQ(mask.m_rowCount, 0u);
}

TEST(MaskEnumerationTest, TopLeftPixelOnly) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(4, 6, TRUE));
  mask.ElementAt(0, 0) = 1;
  EXPECT_EQ(Enumerate(mask, 6, 4), (Pixels{{0, 0}}));
}

TEST(MaskEnumerationTest, RowByRowFromTheTopLeftToRight) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(4, 6, TRUE));
  for (const POINT& p : std::vector<POINT>{{5, 3}, {2, 1}, {0, 2}, {5, 1}, {1, 1}})
    mask.ElementAt(p.x, p.y) = 1;
  EXPECT_EQ(Enumerate(mask, 6, 4), (Pixels{{1, 1}, {2, 1}, {5, 1}, {0, 2}, {5, 3}}));
}

TEST(MaskEnumerationTest, RectangleMarkedThenClearedLeavesNothing) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(10, 10, TRUE));
  for (LONG y = 2; y < 7; ++y)
    for (LONG x = 3; x < 9; ++x) mask.SetAt(x, y, 1);
  EXPECT_EQ(Enumerate(mask, 10, 10).size(), 30u);
  for (LONG y = 2; y < 7; ++y)
    for (LONG x = 3; x < 9; ++x) mask.SetAt(x, y, 0);
  EXPECT_TRUE(Enumerate(mask, 10, 10).empty());
}

TEST(MaskEnumerationTest, MaskWithoutStorageIsEmpty) {
  CMaskMap mask;
  EXPECT_FALSE(FirstMaskedPixel(mask, 10, 10));
  MaskCursor none;
  const POINT p = NextMaskedPixel(mask, 10, 10, none);
  EXPECT_EQ(p.x, -1);
  EXPECT_FALSE(none);
}

// A mask left from a picture of another size: only the cells inside both are visited.
TEST(MaskEnumerationTest, LimitedToThePictureAndTheMask) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(4, 4, TRUE));
  mask.ElementAt(3, 0) = 1;
  mask.ElementAt(1, 3) = 1;
  mask.ElementAt(1, 1) = 1;
  EXPECT_EQ(Enumerate(mask, 3, 3), (Pixels{{1, 1}}));  // picture smaller than the mask
  EXPECT_EQ(Enumerate(mask, 9, 9), (Pixels{{3, 0}, {1, 1}, {1, 3}}));  // picture larger
  EXPECT_TRUE(Enumerate(mask, 0, 4).empty());
}

// The analysis skips the rows whose window holds no erased cell, so a row with an erased cell
// in the window must always be handed over, whichever way the cell was set.
TEST(MaskMapTest, ErasedRowIsHandedOverWheneverTheWindowMayHoldAnErasedCell) {
  CMaskMap mask;
  ASSERT_TRUE(mask.Allocate(4, 40, TRUE));
  EXPECT_EQ(mask.ErasedRowOrNull(1, 0, 39), nullptr);
  mask.SetAt(10, 1, 1);
  mask.ElementAt(30, 2) = 1;
  mask.SetAt(20, 3, 0);  // clearing a clean cell erases nothing
  const struct {
    LONG row, left, right;
    bool handed;
  } cases[] = {
      {1, 0, 9, false},  {1, 0, 10, true},   {1, 10, 10, true}, {1, 11, 39, false},
      {2, 5, 29, false}, {2, 30, 60, true},  {3, 0, 39, false}, {0, 0, 39, false},
      {4, 0, 39, false}, {-1, 0, 39, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mask.ErasedRowOrNull(c.row, c.left, c.right) != nullptr, c.handed)
        << c.row << ": " << c.left << "-" << c.right;
  }
  EXPECT_EQ(mask.ErasedRowOrNull(1, 0, 10), mask.RowOrNull(1));

  mask.Clear();
  EXPECT_EQ(mask.ErasedRowOrNull(1, 0, 39), nullptr);
  // Cells left as they come may hold anything.
  ASSERT_TRUE(mask.Allocate(2, 8, FALSE));
  EXPECT_NE(mask.ErasedRowOrNull(1, 7, 7), nullptr);
  EXPECT_NE(mask.ErasedRowOrNull(0, 0, 0), nullptr);
}

}  // namespace
