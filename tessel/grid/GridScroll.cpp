/*
 * Turns a scroll code into a signed change from the current position, then limits the sum to the
 * table's extent.
 */
#include "tessel/grid/GridScroll.h"

bool ScrollTarget(int32_t code, int32_t thumb, const ScrollAxis& axis, int32_t* target) {
  int64_t change = 0;
  switch (code) {
    case kScrollLineBack:
      change = -int64_t{axis.line};
      break;
    case kScrollLineForward:
      change = axis.line;
      break;
    case kScrollPageBack:
      change = -int64_t{axis.page};
      break;
    case kScrollPageForward:
      change = axis.page;
      break;
    case kScrollThumbPosition:
      change = int64_t{thumb} - axis.position;
      break;
    case kScrollToStart:
      change = -int64_t{axis.position};
      break;
    case kScrollToEnd:
      change = int64_t{axis.maximum} - axis.position;
      break;
    default:
      return false;
  }
  // Summed in 64 bits, so a large position plus a page cannot overflow. Position 90, page 40 and
  // maximum 100 give 130, cut to 100. The zero limit comes last, so a negative maximum gives 0.
  int64_t moved = int64_t{axis.position} + change;
  if (moved > axis.maximum) moved = axis.maximum;
  if (moved < 0) moved = 0;
  *target = static_cast<int32_t>(moved);
  return true;
}
