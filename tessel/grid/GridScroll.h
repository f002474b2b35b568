#pragma once
// Where a scroll-bar message moves the table: a line, a page, the released thumb, either end.
#include <cstdint>

// The scroll-bar codes of the system (SB_LINEUP ... SB_ENDSCROLL; the horizontal twins share
// the values).
enum GridScrollCode : int32_t {
  kScrollLineBack = 0,
  kScrollLineForward = 1,
  kScrollPageBack = 2,
  kScrollPageForward = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollToStart = 6,
  kScrollToEnd = 7,
  kScrollEnd = 8,
};

struct ScrollAxis {
  int32_t position;  // the current scroll position
  int32_t line;      // one row height or column width
  int32_t page;      // the height or width of the control's position rectangle
  int32_t maximum;   // the full extent of the table
};

// The new position, limited to 0 ... maximum; false for the codes that move nothing (thumb
// tracking, end of scrolling, unknown codes): the view moves only when the thumb is released.
bool ScrollTarget(int32_t code, int32_t thumb, const ScrollAxis& axis, int32_t* target);
