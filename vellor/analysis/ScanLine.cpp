#include "vellor/analysis/ScanLine.h"

#include <algorithm>

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

CScanLine::CScanLine(POINT from, POINT to)
    : m_from(from),
      m_dx(static_cast<int64_t>(to.x) - from.x),
      m_dy(static_cast<int64_t>(to.y) - from.y),
      m_steps(std::max(m_dx < 0 ? -m_dx : m_dx, m_dy < 0 ? -m_dy : m_dy)) {}

int64_t CScanLine::OffsetAt(int64_t i, int64_t delta) const {
  // floor((2 i delta + steps) / (2 steps)). With end points anywhere in 32 bits, i and delta
  // reach 2^32 and their product would not fit: i is split into 16-bit halves, and the high
  // half's quotient taken out before the low half is added.
  const int64_t twiceSteps = 2 * m_steps;
  const int64_t twiceDelta = 2 * delta;
  const int64_t high = i >> 16;
  const int64_t low = i & 0xFFFF;
  const int64_t highProduct = high * twiceDelta;  // < 2^17 * 2^34
  const int64_t highQuotient = FloorDiv(highProduct, twiceSteps);
  const int64_t highRemainder = highProduct - highQuotient * twiceSteps;  // [0, 2 steps)
  return highQuotient * 65536 +
         FloorDiv(highRemainder * 65536 + low * twiceDelta + m_steps, twiceSteps);
}

POINT CScanLine::PixelAt(int64_t i) const {
  return POINT{static_cast<LONG>(m_from.x + OffsetAt(i, m_dx)),
               static_cast<LONG>(m_from.y + OffsetAt(i, m_dy))};
}

void CScanLine::ClipAxis(int64_t start, int64_t delta, int64_t low, int64_t high, int64_t& first,
                         int64_t& last) const {
  if (first >= last) return;
  // The coordinate is monotonic in i: find where it enters and leaves [low, high).
  auto inside = [&](int64_t i) {
    const int64_t c = start + OffsetAt(i, delta);
    return c >= low && c < high;
  };
  // Before the entry point the coordinate is on the far side of the first end point's side.
  const bool rising = delta >= 0;
  auto beforeEntry = [&](int64_t i) {
    const int64_t c = start + OffsetAt(i, delta);
    return rising ? c < low : c >= high;
  };
  auto beforeExit = [&](int64_t i) {
    const int64_t c = start + OffsetAt(i, delta);
    return rising ? c < high : c >= low;
  };
  // First index not before the entry, then first index not before the exit (both predicates
  // hold on a prefix of the indices).
  int64_t lo = first;
  int64_t hi = last;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (beforeEntry(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  const int64_t entry = lo;
  hi = last;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (beforeExit(mid))
      lo = mid + 1;
    else
      hi = mid;
  }
  first = entry;
  last = lo;
  if (first < last && !inside(first)) last = first;
}

void CScanLine::ClipToPicture(LONG width, LONG height, int64_t& first, int64_t& last) const {
  first = 0;
  last = m_steps;
  ClipAxis(m_from.x, m_dx, 0, width, first, last);
  ClipAxis(m_from.y, m_dy, 0, height, first, last);
  if (first > last) first = last;
}
