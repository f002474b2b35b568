#pragma once
// What the user hears when a picture decoder refuses a picture for its size: Load Bitmap and a
// pasted picture file say it alike.
#include "vellor/raster/DecodedPicture.h"
#include "vellor/raster/DeclaredSize.h"

// "DIB is too large" for a picture past the size rule, the memory message naming the declared
// size for one whose decoding would need too much; nothing for any other verdict.
void ReportPictureSizeVerdict(DecodeVerdict verdict, const DeclaredSize& declared);
