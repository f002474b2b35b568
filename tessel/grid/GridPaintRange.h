#pragma once
// Which of a row of equally spaced bands meet a clip interval, so that a paint draws only the
// lines, cells and texts that can show. Band k covers [start + k·pitch - before,
// start + k·pitch + after); the result is the bands first ... last - 1 of 0 ... count - 1.
#include <cstdint>

struct BandRange {
  int32_t first;
  int32_t last;  // exclusive
};

inline int64_t FloorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// pitch must be at least 1; clipLow ... clipHigh is half-open.
inline BandRange BandsMeeting(int64_t clipLow, int64_t clipHigh, int64_t start, int32_t pitch,
                              int32_t before, int32_t after, int32_t count) {
  // Empty bands meet nothing.
  if (int64_t{before} + after <= 0) return BandRange{0, 0};
  // start + k·pitch + after > clipLow  and  start + k·pitch - before < clipHigh
  int64_t first = FloorDivide(clipLow - start - after, pitch) + 1;
  int64_t last = FloorDivide(clipHigh - start + before - 1, pitch) + 1;
  if (first < 0) first = 0;
  if (last > count) last = count;
  if (last < first) last = first;
  return BandRange{static_cast<int32_t>(first), static_cast<int32_t>(last)};
}
