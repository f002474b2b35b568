#pragma once
// The blocks of a GIF file up to its first frame, walked without decoding anything.
#include <cstddef>

#include "platform/common/Win32Base.h"

// The offset of the first image descriptor (its 0x2C), past the screen descriptor, the global
// colour table and any extensions; 0 when the file is cut short before it or holds something
// else there.
size_t GifFirstImageOffset(const BYTE* data, size_t size);

// The length of the file up to the end of the first frame's pixel data (its empty sub-block
// included); 0 when that frame is cut short.
size_t GifFirstFrameLength(const BYTE* data, size_t size);
