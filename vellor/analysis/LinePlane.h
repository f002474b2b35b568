#pragma once
// One bit per pixel for the grid-line search, in the picture's or in transposed order: ink and,
// apart, the ink of lines found. Bit x % 64 of a row's word x / 64 is pixel x.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

enum : uint8_t {
  kPlaneInk = 1,   // ink, not erased before
  kPlaneLine = 2,  // on a line found in some direction
};

struct LinePlane {
  int64_t width = 0;
  int64_t height = 0;
  int64_t words = 0;  // per row
  std::vector<uint64_t> ink;
  std::vector<uint64_t> line;

  LinePlane() = default;
  LinePlane(int64_t w, int64_t h)
      : width(w),
        height(h),
        words((w + 63) / 64),
        ink(static_cast<size_t>(words * h), 0),
        line(static_cast<size_t>(words * h), 0) {}

  const uint64_t* InkRow(int64_t y) const { return &ink[static_cast<size_t>(y * words)]; }
  uint64_t* InkRow(int64_t y) { return &ink[static_cast<size_t>(y * words)]; }
  bool Has(int64_t x, int64_t y, uint8_t bit) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t at = Word(x, y);
    const uint64_t word = (bit & kPlaneInk ? ink[at] : 0) | (bit & kPlaneLine ? line[at] : 0);
    return (word >> (x & 63)) & 1;
  }
  // Ink that is no part of any line: a curve, a marker, text or a tick.
  bool IsFreeInk(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t at = Word(x, y);
    return ((ink[at] & ~line[at]) >> (x & 63)) & 1;
  }
  void SetLine(int64_t x, int64_t y) { line[Word(x, y)] |= uint64_t{1} << (x & 63); }

 private:
  size_t Word(int64_t x, int64_t y) const { return static_cast<size_t>(y * words + (x >> 6)); }
};

// Pixels of a plane as (x, y) in its own order.
using PlanePixels = std::vector<std::pair<int64_t, int64_t>>;

// The plane's ink transposed, 64 by 64 pixels at a time; blocks of paper stay as they are.
LinePlane Transposed(const LinePlane& plane);
