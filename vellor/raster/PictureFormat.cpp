/*
 * Matches leading bytes against fixed signatures, falling back to kOther when none fits.
 */
#include "vellor/raster/PictureFormat.h"

#include <cstring>

namespace {

bool StartsWith(const BYTE* head, size_t size, const char* signature, size_t length) {
  return size >= length && std::memcmp(head, signature, length) == 0;
}

}  // namespace

PictureFormat SniffPictureFormat(const BYTE* head, size_t size) {
  if (StartsWith(head, size, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::kPng;
  if (StartsWith(head, size, "\xff\xd8\xff", 3)) return PictureFormat::kJpeg;
  if (StartsWith(head, size, "GIF87a", 6) || StartsWith(head, size, "GIF89a", 6))
    return PictureFormat::kGif;
  // Both TIFF marks contain a zero byte, so the length is passed, not measured; a 3-byte file
  // holding II* gives kOther.
  if (StartsWith(head, size, "II*\0", 4) || StartsWith(head, size, "MM\0*", 4))
    return PictureFormat::kTiff;
  return PictureFormat::kOther;
}
