/*
 * Checks how CArray moves, fills and copies its elements when it grows, shrinks or takes itself as
 * a source. Numbered builds arrays whose values equal their indices, so the lists that Items
 * returns show directly which elements moved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/classlib/CArray.h"

namespace {

struct Point {
  int32_t x, y;
  double plotX, plotY;
};

// Copies into a vector, which GoogleTest can compare and print.
std::vector<int> Items(const CArray<int, int>& array) {
  return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

CArray<int, int> Numbered(int count) {
  CArray<int, int> array;
  for (int i = 0; i < count; ++i) EXPECT_EQ(array.Add(i), i);
  return array;
}

TEST(ArrayTest, RemoveAtClosesTheGap) {
  CArray<int, int> array = Numbered(6);
  // Removes two elements from index 2 on, the values 2 and 3.
  array.RemoveAt(2, 2);
  EXPECT_EQ(Items(array), (std::vector<int>{0, 1, 4, 5}));
  array.RemoveAt(3);
  EXPECT_EQ(Items(array), (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(array.GetUpperBound(), 2);
}

TEST(ArrayTest, InsertAtShiftsAndGrows) {
  CArray<int, int> array = Numbered(3);
  array.InsertAt(1, 9, 2);
  EXPECT_EQ(Items(array), (std::vector<int>{0, 9, 9, 1, 2}));
  array.InsertAt(7, 5);  // past the end: the gap is zero
  EXPECT_EQ(Items(array), (std::vector<int>{0, 9, 9, 1, 2, 0, 0, 5}));

  CArray<CString> names;
  names.Add("a");
  names.Add("b");
  // The reference may point into storage that the insertion shifts or replaces, so the value must
  // be saved first: a, b becomes b, a, b.
  names.InsertAt(0, names[1]);  // an element of the array itself
  EXPECT_STREQ(names[0], "b");
  EXPECT_STREQ(names[2], "b");
}

TEST(ArrayTest, SetSizeZeroesNewPlainElements) {
  CArray<Point, const Point&> points;
  points.Add(Point{1, 2, 3.0, 4.0});
  points.SetSize(3);
  EXPECT_EQ(points[0].y, 2);
  EXPECT_EQ(points[2].x, 0);
  EXPECT_EQ(points[2].plotY, 0.0);
  points.SetSize(1);
  EXPECT_EQ(points.GetSize(), 1);
}

TEST(ArrayTest, AppendAndCopyAcceptThemselves) {
  CArray<int, int> array = Numbered(2);
  // Append returns the index of the first added element, here the old size 2. The source's size
  // must be taken before growing.
  EXPECT_EQ(array.Append(array), 2);
  EXPECT_EQ(Items(array), (std::vector<int>{0, 1, 0, 1}));
  array.Copy(array);
  EXPECT_EQ(array.GetSize(), 4);

  CArray<int, int> other;
  other.Copy(array);
  // Writing to the copy must leave the source alone, so the two can't share storage.
  other.ElementAt(0) = 7;
  EXPECT_EQ(array[0], 0);
  EXPECT_EQ(other.GetAt(0), 7);
}

}  // namespace
