#pragma once
// Walks the erased pixels of the mask row by row from the top, left to right, within the
// picture's width and height.
#include "platform/common/Win32Base.h"
#include "vellor/analysis/MaskMap.h"

// Where the enumeration stands: on a masked pixel, or nowhere (the end).
struct MaskCursor {
  BOOL valid = FALSE;
  LONG column = 0;
  LONG row = 0;
  explicit operator bool() const { return valid != FALSE; }
};

// The first masked pixel, or an empty cursor. A mask without storage is empty; so are the
// parts of the picture the mask does not cover (a mask left from a picture of another size).
MaskCursor FirstMaskedPixel(const CMaskMap& mask, LONG width, LONG height);

// Yields the cursor's own pixel (column, row) and moves the cursor to the next masked pixel,
// or empties it. An empty cursor yields (-1, -1) and stays empty.
POINT NextMaskedPixel(const CMaskMap& mask, LONG width, LONG height, MaskCursor& cursor);
