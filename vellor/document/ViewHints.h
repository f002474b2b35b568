#pragma once
// What the document tells its views through UpdateAllViews.
#include "platform/common/Win32Base.h"

constexpr LPARAM HINT_NEW_PICTURE = 0;   // the picture or the whole document changed: rebuild
constexpr LPARAM HINT_REDRAW = 1;        // calibration, region or data changed: repaint
constexpr LPARAM HINT_MASK_SET = 2;      // the hint object lists pixels added to the erase mask
constexpr LPARAM HINT_MASK_CLEARED = 3;  // the hint object lists pixels taken out of it
// The erase mask changed as a whole: the views rebuild its overlay.
constexpr LPARAM HINT_MASK_REPLACED = 4;
