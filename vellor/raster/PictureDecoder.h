#pragma once
// Decodes PNG, JPEG, GIF (first frame) and TIFF (first page) pictures held in memory. The
// Windows build asks the system's imaging component, the Linux build the distribution's
// libraries; both hand over the same 8-bit colours for the lossless formats.
#include <cstddef>

#include "platform/common/Win32Base.h"
#include "vellor/raster/DecodedPicture.h"
#include "vellor/raster/PictureFormat.h"

// Applies CheckDeclaredSize before any pixel is allocated; any decoder error or a file cut
// short gives kFailed and leaves `picture` empty.
DecodeVerdict DecodePicture(PictureFormat format, const BYTE* data, size_t size,
                            DecodedPicture& picture);
