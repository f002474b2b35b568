/*
 * Checks how ScrollTarget turns a scroll bar code, a thumb position and one axis (position, line
 * step, page step, largest position) into a new position kept between 0 and the largest, or
 * reports that the code moves nothing.
 */
#include "tessel/grid/GridScroll.h"

#include <gtest/gtest.h>

namespace {

// The steps are taken first and limited afterwards: a line forward from 50 gives 70 and ends at
// 60, a page back from 30 gives -70 and ends at 0. The largest position is the table's full
// height, although the table is lower than the control.
TEST(GridScroll, MovesByLinePageThumbAndEndsWithinTheTable) {
  // Three rows of height 20 (the table is 60 high), a control 100 high.
  struct Case {
    int32_t code;
    int32_t position;
    int32_t thumb;
    int32_t expected;
  } cases[] = {
      {kScrollLineForward, 50, 0, 60},    {kScrollLineForward, 60, 0, 60},
      {kScrollLineBack, 10, 0, 0},        {kScrollLineBack, 45, 0, 25},
      {kScrollPageBack, 30, 0, 0},        {kScrollPageForward, 0, 0, 60},
      {kScrollThumbPosition, 10, 33, 33}, {kScrollThumbPosition, 10, 65535, 60},
      {kScrollToStart, 45, 0, 0},         {kScrollToEnd, 5, 0, 60},
  };
  for (const Case& c : cases) {
    int32_t target = -1;
    ASSERT_TRUE(ScrollTarget(c.code, c.thumb, ScrollAxis{c.position, 20, 100, 60}, &target))
        << c.code;
    EXPECT_EQ(target, c.expected) << "code " << c.code << " from " << c.position;
  }
}

TEST(GridScroll, ThumbTrackingAndTheEndOfScrollingMoveNothing) {
  const int32_t idle[] = {kScrollThumbTrack, kScrollEnd, 9, -1};
  for (int32_t code : idle) {
    int32_t target = -1;
    EXPECT_FALSE(ScrollTarget(code, 40, ScrollAxis{10, 20, 100, 60}, &target)) << code;
    // A false result leaves the caller's target as it was, so the caller must not scroll to it.
    EXPECT_EQ(target, -1);
  }
}

TEST(GridScroll, LargePagesAndPositionsDoNotOverflow) {
  int32_t target = 0;
  ASSERT_TRUE(ScrollTarget(kScrollPageForward, 0,
                           ScrollAxis{INT32_MAX - 5, 20, INT32_MAX, INT32_MAX}, &target));
  // The sum of position and page is nearly twice INT32_MAX, so it has to be formed in a wider type
  // or limited beforehand; a wrapped sum would turn negative and scroll to the start.
  EXPECT_EQ(target, INT32_MAX);
  ASSERT_TRUE(ScrollTarget(kScrollPageBack, 0, ScrollAxis{5, 20, INT32_MAX, INT32_MAX}, &target));
  EXPECT_EQ(target, 0);
}

}  // namespace
