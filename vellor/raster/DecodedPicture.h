#pragma once
// A picture as a decoder hands it over: 8-bit red, green and blue, top row first, any
// transparency already laid over white paper.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vellor/raster/PictureFormat.h"

enum class DecodeVerdict {
  kDecoded,
  kTooLarge,  // a side above 0x7FFFFFFF: "DIB is too large"
  kFailed,    // not readable, truncated, more pixels than its bytes can hold, or no memory
  kNeedsTooMuchMemory,  // decoding it would take more than kMaxDecodeBytes
};

// The most memory a picture may take while it is decoded and reduced: beyond it no build could
// be sure of the room, and the 32-bit program never has it.
constexpr uint64_t kMaxDecodeBytes = uint64_t{1} << 31;

// What decoding and reducing a width x height picture holds at its peak: the 8-bit colours and
// the palette picture made of them.
uint64_t DecodeBytesNeeded(uint64_t width, uint64_t height);

struct FreeBytes {
  void operator()(uint8_t* bytes) const;
};

struct DecodedPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  // Lossy formats never give exact colours, so their noise is always reduced away.
  bool lossy = false;
  std::unique_ptr<uint8_t[], FreeBytes> rgb;  // width * height * 3 bytes

  // Room for width x height pixels, not zeroed; FALSE when memory runs out or the size does
  // not fit in memory at all.
  bool Allocate(uint32_t pictureWidth, uint32_t pictureHeight);
  // Room for width x height pixels of four bytes each, for a decoder that writes 8-bit RGBA
  // first; Pack then turns them into the three bytes of each pixel in the same memory.
  bool AllocateFourBytesAPixel(uint32_t pictureWidth, uint32_t pictureHeight);
  // Hands the room of the fourth bytes back once the pixels are three bytes each.
  void ShrinkToThreeBytesAPixel();
  uint8_t* Row(uint32_t y) { return rgb.get() + static_cast<size_t>(y) * width * 3; }
  const uint8_t* Row(uint32_t y) const { return rgb.get() + static_cast<size_t>(y) * width * 3; }
};

// A colour channel `value` with opacity `alpha` (0-255) laid over white, rounded to nearest.
inline uint8_t OverWhite(uint32_t value, uint32_t alpha) {
  return static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

// The rule every decoder applies to the size a file declares, before it allocates any pixels:
// a side above 0x7FFFFFFF is too large; a zero side, more pixels than an 8-bit DIB can hold,
// or more samples than the file's bytes could expand to with the format's best compression (a
// decompression bomb or a cut file), fails; a picture that passes all that but whose decoding
// would need more than kMaxDecodeBytes needs too much memory. `bitsPerPixel` are the bits one pixel
// takes in the file's own coding.
DecodeVerdict CheckDeclaredSize(PictureFormat format, uint64_t width, uint64_t height,
                                uint32_t bitsPerPixel, size_t fileSize);
