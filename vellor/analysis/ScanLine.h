#pragma once
// The pixels of a picture segment, as a line analyser gives them: from the first end point,
// one pixel per step along the longer axis, the other coordinate rounded to the nearest pixel
// (halves upwards), up to but excluding the last end point. Pixel i is computed directly, so a
// segment reaching millions of pixels outside the picture is walked only where it is inside.
#include <cstdint>

#include "platform/common/Win32Base.h"

class CScanLine {
 public:
  CScanLine(POINT from, POINT to);

  // Number of pixels: the larger of |dx| and |dy| (0 when both end points coincide).
  int64_t Count() const { return m_steps; }
  // Pixel i, 0 <= i < Count(); pixel 0 is the first end point.
  POINT PixelAt(int64_t i) const;

  // The indices [first, last) of the pixels inside the width x height picture; a straight
  // segment crosses a rectangle in one piece. Empty (first == last) when none are inside.
  void ClipToPicture(LONG width, LONG height, int64_t& first, int64_t& last) const;

 private:
  // The offset of pixel i from the first end point along one axis of total offset `delta`.
  int64_t OffsetAt(int64_t i, int64_t delta) const;
  // Indices [first, last) within [first, last) whose coordinate lies in [low, high).
  void ClipAxis(int64_t start, int64_t delta, int64_t low, int64_t high, int64_t& first,
                int64_t& last) const;

  POINT m_from;
  int64_t m_dx;
  int64_t m_dy;
  int64_t m_steps;
};
