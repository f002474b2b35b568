#pragma once
// The size a PNG, JPEG, GIF (first frame) or TIFF (first page) file declares, read from its
// header alone, so that the size rule holds before any decoder allocates a pixel.
#include <cstddef>
#include <cstdint>

#include "platform/common/Win32Base.h"
#include "vellor/raster/PictureFormat.h"

struct DeclaredSize {
  uint64_t width = 0;
  uint64_t height = 0;
  uint32_t bitsPerPixel = 0;  // in the file's own coding
};

// FALSE when the header cannot be found or is cut short, or declares a form that not every
// build decodes (a GIF frame without any colour table, a JPEG-compressed or planar TIFF).
bool ReadDeclaredSize(PictureFormat format, const BYTE* data, size_t size, DeclaredSize& declared);
