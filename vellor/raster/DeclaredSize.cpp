/*
 * Finds the pixel size and the coded bits per pixel in a picture's header without decoding it.
 * ReadDeclaredSize clears the result and picks the parser for the format; the parsers check their
 * offsets against `size` before they read. A TIFF can fail after some fields are filled, so the
 * result counts only when the answer is true.
 */
#include "vellor/raster/DeclaredSize.h"

#include "vellor/raster/GifFrames.h"

namespace {

uint32_t Big16(const BYTE* p) { return static_cast<uint32_t>(p[0] << 8 | p[1]); }
uint32_t Big32(const BYTE* p) { return Big16(p) << 16 | Big16(p + 2); }
uint32_t Little16(const BYTE* p) { return static_cast<uint32_t>(p[1] << 8 | p[0]); }
uint32_t Little32(const BYTE* p) { return Little16(p + 2) << 16 | Little16(p); }

bool PngSize(const BYTE* data, size_t size, DeclaredSize& declared) {
  // Signature, then the IHDR chunk: length, type, width, height, depth, colour type.
  if (size < 33 || Big32(data + 12) != 0x49484452u) return false;
  // Samples per pixel by PNG colour type; 0 marks types 1 and 5, which the format does not define.
  // Type 6 at depth 8 gives 8 * 4 = 32 bits.
  static const uint32_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const BYTE colorType = data[25];
  if (colorType > 6 || kChannels[colorType] == 0) return false;
  declared.width = Big32(data + 16);
  declared.height = Big32(data + 20);
  declared.bitsPerPixel = data[24] * kChannels[colorType];
  return true;
}

// Steps from marker to marker after the two-byte start marker until a frame header turns up. A
// segment's length counts its own two bytes but not the marker's, so one at 2 with length 16 puts
// the next marker at 2 + 2 + 16 = 20.
bool JpegSize(const BYTE* data, size_t size, DeclaredSize& declared) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const BYTE marker = data[at + 1];
    // Extra FF bytes may pad a marker, so one is dropped and the next byte pair tried.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const size_t length = Big16(data + at + 2);
    // Frame headers use C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // conditioning).
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 10 > size || length < 8) return false;
      declared.height = Big16(data + at + 5);
      declared.width = Big16(data + at + 7);
      declared.bitsPerPixel = data[at + 4] * static_cast<uint32_t>(data[at + 9]);
      return true;
    }
    if (marker == 0xDA || length < 2) return false;  // scan data before any frame header
    at += 2 + length;
  }
  return false;
}

bool GifSize(const BYTE* data, size_t size, DeclaredSize& declared) {
  const size_t at = GifFirstImageOffset(data, size);
  if (at == 0 || at + 10 > size) return false;
  // A frame with no colour table at all has no colours to show (and sends the system's
  // decoder through a null palette).
  if (!(data[10] & 0x80) && !(data[at + 9] & 0x80)) return false;
  // The size comes from the first image's own descriptor, not from the logical screen, which may
  // be larger.
  declared.width = Little16(data + at + 5);
  declared.height = Little16(data + at + 7);
  declared.bitsPerPixel = 8;
  return true;
}

constexpr uint32_t kTiffOldJpeg = 6;
constexpr uint32_t kTiffJpeg = 7;
constexpr uint32_t kTiffPlanarSeparate = 2;

bool TiffSize(const BYTE* data, size_t size, DeclaredSize& declared) {
  if (size < 8) return false;
  const bool little = data[0] == 'I';
  auto u16 = [&](size_t at) { return little ? Little16(data + at) : Big16(data + at); };
  auto u32 = [&](size_t at) { return little ? Little32(data + at) : Big32(data + at); };
  // The check for 8 bytes above keeps `size - 2` from wrapping.
  const size_t directory = u32(4);
  if (directory > size - 2 || size < 2) return false;
  const size_t entries = u16(directory);
  uint32_t bitsPerSample = 1;
  uint32_t samplesPerPixel = 1;
  for (size_t i = 0; i < entries; ++i) {
    // Entries are 12 bytes each after a two-byte count: with the directory at 8, entry 3 starts at
    // 8 + 2 + 36 = 46.
    const size_t entry = directory + 2 + 12 * i;
    if (entry + 12 > size) return false;
    const uint32_t tag = u16(entry);
    const uint32_t type = u16(entry + 2);
    const uint32_t count = u32(entry + 4);
    // A 16-bit value fills the first half of the four-byte field, so reading all four bytes of a
    // big-endian file would turn 640 into 640 << 16.
    const uint32_t value = type == 3 ? u16(entry + 8) : u32(entry + 8);
    if (tag == 256) declared.width = value;
    if (tag == 257) declared.height = value;
    // Up to two 16-bit values fit in the field itself. With three or more it holds an offset
    // instead, so 8 bits a sample are assumed.
    if (tag == 258) bitsPerSample = (type == 3 && count <= 2) ? value : 8;
    if (tag == 277) samplesPerPixel = value;
    // JPEG-compressed and planar-separate pages are beyond the system's decoder; refused in
    // every build so that both give the same verdict.
    if (tag == 259 && (value == kTiffOldJpeg || value == kTiffJpeg)) return false;
    if (tag == 284 && value == kTiffPlanarSeparate) return false;
  }
  declared.bitsPerPixel = bitsPerSample * samplesPerPixel;
  return declared.width > 0 && declared.height > 0;
}

}  // namespace

bool ReadDeclaredSize(PictureFormat format, const BYTE* data, size_t size, DeclaredSize& declared) {
  declared = DeclaredSize();
  switch (format) {
    case PictureFormat::kPng:
      return PngSize(data, size, declared);
    case PictureFormat::kJpeg:
      return JpegSize(data, size, declared);
    case PictureFormat::kGif:
      return GifSize(data, size, declared);
    case PictureFormat::kTiff:
      return TiffSize(data, size, declared);
    case PictureFormat::kOther:
      break;
  }
  return false;
}
