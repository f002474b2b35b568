#pragma once
// A decoded picture as the 8-bit palette DIB the analysis works on.
//
// A lossless picture of at most 256 colours keeps exactly its colours, the most frequent
// first. Any other picture is reduced for digitizing: the paper (the most frequent colour
// once near-equal colours are grouped) and every colour near it become entry 0, so noise and
// the light fringes of anti-aliasing are paper; the ink keeps up to 254 entries on the finest
// even grid of colours that fits, so curves of different colours stay apart. Both are
// deterministic: the same pixels give the same bytes in every build.
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/raster/DecodedPicture.h"

// How far (Euclidean, in 8-bit RGB) a colour may lie from the paper and still be paper.
constexpr int kPaperDistance = 72;

// Null when memory runs out or the picture is empty.
HGLOBAL PictureToDib(const DecodedPicture& picture);
