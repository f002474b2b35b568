#pragma once
// Whether a new picture's size can be taken, before the document builds anything on it.
#include "platform/common/win32_base.h"

enum class DibSizeVerdict {
  kAcceptable,  // width and height have been stored
  kTooLarge,    // width or height above 0x7FFFFFFF as unsigned 32 bits (negative, or top-down)
  kIncomplete,  // null handle, or a block too short for the header its first field announces
                // or, for uncompressed bits, for the rows that header describes
  kNoHeader = kIncomplete,  // the earlier name, until its callers have moved to kIncomplete
};

// Locks the block for the check only. Width and height are stored for an acceptable picture
// and left alone otherwise. The size rule comes first: a top-down picture cut short is too
// large. Run-length bits are not measured here; their decoders stop at the block's end.
DibSizeVerdict CheckDibSize(HGLOBAL dib, LONG& width, LONG& height);
