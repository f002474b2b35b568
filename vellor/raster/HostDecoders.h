#pragma once
// The distribution's decoders behind DecodePicture in the Linux build, one per format.
#include <cstddef>

#include "platform/common/Win32Base.h"
#include "vellor/raster/DecodedPicture.h"

DecodeVerdict DecodePng(const BYTE* data, size_t size, DecodedPicture& picture);
DecodeVerdict DecodeJpeg(const BYTE* data, size_t size, DecodedPicture& picture);
DecodeVerdict DecodeGif(const BYTE* data, size_t size, DecodedPicture& picture);
DecodeVerdict DecodeTiff(const BYTE* data, size_t size, DecodedPicture& picture);
