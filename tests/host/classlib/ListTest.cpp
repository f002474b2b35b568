/*
 * Tests CList through its POSITION interface with a list of ints. Each test changes a list and
 * then passes it to ExpectItems, which walks it from both ends and compares the items and the
 * count with the expected sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CList.h"

namespace {

using IntList = CList<int, int>;

std::vector<int> Forwards(const IntList& list) {
  std::vector<int> items;
  // GetNext returns the item at pos and moves pos on, leaving it null after the last item, which
  // ends the loop. An empty list starts with null and gives no items.
  for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
  return items;
}

std::vector<int> Backwards(const IntList& list) {
  std::vector<int> items;
  for (POSITION pos = list.GetTailPosition(); pos;) items.push_back(list.GetPrev(pos));
  return items;
}

// Both directions, so a broken back link shows as well as a broken forward one.
void ExpectItems(const IntList& list, const std::vector<int>& expected) {
  EXPECT_EQ(Forwards(list), expected);
  EXPECT_EQ(Backwards(list), std::vector<int>(expected.rbegin(), expected.rend()));
  EXPECT_EQ(list.GetCount(), static_cast<int>(expected.size()));
}

TEST(ListTest, InsertionsKeepBothDirectionsLinked) {
  IntList list;
  const POSITION two = list.AddTail(2);
  list.AddHead(1);
  list.AddTail(4);
  list.InsertAfter(two, 3);
  list.InsertBefore(list.GetHeadPosition(), 0);
  list.InsertAfter(list.GetTailPosition(), 5);
  // A null position means the end of the list on that side: InsertBefore puts -1 at the head and
  // InsertAfter puts 6 at the tail.
  list.InsertBefore(nullptr, -1);
  list.InsertAfter(nullptr, 6);
  ExpectItems(list, {-1, 0, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(list.GetHead(), -1);
  EXPECT_EQ(list.GetTail(), 6);
}

TEST(ListTest, RemoveAtWhileWalking) {
  IntList list;
  for (int i = 0; i < 6; ++i) list.AddTail(i);
  // Keep the next position before removing the current one.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const POSITION current = pos;
    // GetNext has already moved pos to the next node when RemoveAt deletes the current one, so the
    // walk never reads a removed node.
    if (list.GetNext(pos) % 2 == 0) list.RemoveAt(current);
  }
  ExpectItems(list, {1, 3, 5});

  list.RemoveAt(list.GetHeadPosition());
  list.RemoveAt(list.GetTailPosition());
  ExpectItems(list, {3});
  // Taking the last item must clear both ends. The AddTail further down shows that the emptied
  // list can be filled again.
  EXPECT_EQ(list.RemoveTail(), 3);
  ExpectItems(list, {});
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail(8);
  ExpectItems(list, {8});
}

TEST(ListTest, FindAndFindIndex) {
  IntList list;
  for (int value : {5, 7, 5, 9}) list.AddTail(value);
  const POSITION first = list.Find(5);
  // The search begins after the given position, not at it; otherwise it would find the first 5
  // again.
  const POSITION second = list.Find(5, first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(second, list.FindIndex(2));
  EXPECT_EQ(list.Find(5, second), nullptr);
  EXPECT_EQ(list.Find(4), nullptr);
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);

  // SetAt replaces the value without moving the node: 5, 7, 5, 9 becomes 5, 7, 6, 9, and removing
  // the head leaves 7, 6, 9.
  list.SetAt(second, 6);
  EXPECT_EQ(list.RemoveHead(), 5);
  ExpectItems(list, {7, 6, 9});
}

TEST(ListTest, CopiesAreIndependent) {
  IntList list;
  list.AddTail(1);
  IntList copy(list);
  copy.AddTail(2);
  copy.GetHead() = 0;
  ExpectItems(list, {1});
  ExpectItems(copy, {0, 2});
  list = copy;
  ExpectItems(list, {0, 2});
}

}  // namespace
