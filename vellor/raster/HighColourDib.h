#pragma once
// The pixels of a picture of more than 256 colours (16, 24 or 32 bits per pixel, plain or with
// colour masks) for the colour map: the same reduction for digitizing that a PNG gets when it
// is read, applied to a copy, so the picture itself keeps every byte.
#include <cstddef>

#include "platform/common/Win32Base.h"
#include "vellor/raster/DecodedPicture.h"

// FALSE for any other picture, or bits that do not fill the picture its header describes. The
// bits lie where the picture is drawn from: right after the header and its colour table.
bool DecodeHighColourDib(const BYTE* dib, size_t blockSize, DecodedPicture& picture);

// A new 8-bit DIB of the same size made by PictureToDib from the picture's pixels; null for a
// picture DecodeHighColourDib refuses, or when memory runs out.
HGLOBAL ReduceHighColourDib(const BYTE* dib, size_t blockSize);
