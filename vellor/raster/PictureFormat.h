#pragma once
// Which reader a picture file goes to, told by its first bytes rather than its name.
#include <cstddef>

#include "platform/common/Win32Base.h"

enum class PictureFormat {
  kOther,  // BMP/DIB, or something no reader takes: the BMP reader decides
  kPng,
  kJpeg,
  kGif,
  kTiff,
};

// How many leading bytes SniffPictureFormat looks at.
constexpr size_t kPictureSignatureBytes = 8;

PictureFormat SniffPictureFormat(const BYTE* head, size_t size);
