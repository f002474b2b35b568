#pragma once
// One byte per pixel for the grid-line search, in the picture's or in transposed order.
#include <cstddef>
#include <cstdint>
#include <vector>

enum : uint8_t {
  kPlaneInk = 1,    // ink, not erased before
  kPlaneLine = 2,   // on a line found in some direction
  kPlaneErase = 4,  // to be erased
};

struct LinePlane {
  int64_t width = 0;
  int64_t height = 0;
  std::vector<uint8_t> bits;

  uint8_t& At(int64_t x, int64_t y) { return bits[static_cast<size_t>(y * width + x)]; }
  uint8_t At(int64_t x, int64_t y) const { return bits[static_cast<size_t>(y * width + x)]; }
  bool Has(int64_t x, int64_t y, uint8_t bit) const {
    return x >= 0 && y >= 0 && x < width && y < height && (At(x, y) & bit) != 0;
  }
  // Ink that is no part of any line: a curve, a marker, text or a tick.
  bool IsFreeInk(int64_t x, int64_t y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           (At(x, y) & (kPlaneInk | kPlaneLine)) == kPlaneInk;
  }
};

// `to` becomes the transpose of `from` (same bits) when `replace`, else gains `from`'s
// transposed bits of `bitsToAdd`. Blocked, so both sides stay in the cache.
void TransposeInto(const LinePlane& from, LinePlane& to, uint8_t bitsToAdd, bool replace);
