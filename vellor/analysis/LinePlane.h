#pragma once
// One byte per pixel for the grid-line search, in the picture's or in transposed order.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

enum : uint8_t {
  kPlaneInk = 1,    // ink, not erased before
  kPlaneLine = 2,   // on a line found in some direction
  kPlaneErase = 4,  // to be erased (found once)
};

// The fill of a plane writes ink as the truth value itself.
static_assert(kPlaneInk == 1, "ink is bit 0");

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

// Pixels of a plane as (x, y) in its own order.
using PlanePixels = std::vector<std::pair<int64_t, int64_t>>;

// The plane's transpose, made in blocks so that both sides stay in the cache.
LinePlane Transposed(const LinePlane& plane);
