/*
 * Checks BandsMeeting, which turns a clip interval into the half-open range of band indexes to
 * paint, against a walk over every band and at coordinates far from the origin.
 */
#include "tessel/grid/GridPaintRange.h"

#include <gtest/gtest.h>

namespace {

// The bands that a brute-force walk finds meeting the clip must be exactly the range given.
TEST(GridPaintRange, FindsExactlyTheBandsMeetingTheClip) {
  const int32_t pitches[] = {1, 2, 7, 20, 60};
  const int32_t shapes[][2] = {{0, 1}, {0, 19}, {0, 0}, {1, 1}, {0, 59}};
  for (int32_t pitch : pitches) {
    for (const auto& shape : shapes) {
      for (int64_t start : {-13, 0, 2, 41}) {
        for (int64_t low = -30; low < 120; low += 7) {
          for (int64_t high = low; high < low + 90; high += 11) {
            const int32_t count = 9;
            const BandRange range =
                BandsMeeting(low, high, start, pitch, shape[0], shape[1], count);
            for (int32_t k = 0; k < count; ++k) {
              // Band k runs from shape[0] before its origin up to, but not including, shape[1]
              // after it. With start 0, pitch 20 and shape {0, 19}, a clip of 5..27 meets 0..19
              // and 20..39, so the range is 0 to 2.
              const int64_t from = start + int64_t{k} * pitch - shape[0];
              const int64_t to = start + int64_t{k} * pitch + shape[1];
              // The last condition keeps bands of shape {0, 0} out: they have no extent and must
              // never be listed.
              const bool meets = from < high && to > low && from < to;
              const bool listed = k >= range.first && k < range.last;
              EXPECT_EQ(listed, meets)
                  << "pitch " << pitch << " band " << k << " clip " << low << ".." << high;
            }
          }
        }
      }
    }
  }
}

TEST(GridPaintRange, HugeCountsAndFarClipsStayInRange) {
  const BandRange far = BandsMeeting(2000000000, 2000000100, 0, 20, 0, 1, 100000);
  // The last of the 100000 bands starts at 1999980, far before the clip, so the range is empty;
  // where it lies does not matter.
  EXPECT_EQ(far.first, far.last);
  const BandRange last = BandsMeeting(1999990, 2000010, 0, 20, 0, 1, 100001);
  EXPECT_EQ(last.first, 99999 + 1);
  EXPECT_EQ(last.last, 100001);
}

}  // namespace
