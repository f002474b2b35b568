#pragma once
// Whether a new picture's size can be taken, before the document builds anything on it.
#include <cstdint>

#include "platform/common/Win32Base.h"

enum class DibSizeVerdict {
  kAcceptable,  // width and height have been stored
  kTooLarge,    // width or height above 0x7FFFFFFF as unsigned 32 bits (negative, or top-down)
  kIncomplete,  // null handle, a zero width or height, or a block too short for the header its
                // first field announces, for the uncompressed rows that header describes, or
                // for the maps its size would cost (see kMaxMapBytesPerPictureByte)
};

// What one map of a width x height picture (the colour map or the erase mask) takes: a byte a
// pixel and a row pointer a row. Counted with the 32-bit program's 4-byte pointers in every
// build, so that every build takes and refuses the same pictures.
constexpr uint64_t MapBytes(uint32_t width, uint32_t height) {
  return (static_cast<uint64_t>(width) + 4) * height;
}

// The most one map may take: the 32-bit program can never have a larger one, so no build asks
// for it. Larger pictures are shown, but get no maps.
constexpr uint64_t kMaxMapBytes = uint64_t{1} << 30;

// The colour map and the erase mask may cost at most this many bytes each (cells and row
// pointers) per byte of pixel data: encoded runs give at most 255 cells for 2 bytes, and
// uncompressed rows far fewer. A header that claims more is not a picture of this block, and
// taking it would let a tiny file ask for gigabytes.
constexpr uint64_t kMaxMapBytesPerPictureByte = 256;

// Locks the block for the check only. Width and height are stored for an acceptable picture
// and left alone otherwise. The size rule comes first: a top-down picture cut short is too
// large. Run-length bits are only held to the map budget; their decoders stop at the block's
// end.
DibSizeVerdict CheckDibSize(HGLOBAL dib, LONG& width, LONG& height);
// The same rule over bytes not yet in a block.
DibSizeVerdict CheckDibBytes(const BYTE* dib, size_t blockSize);
