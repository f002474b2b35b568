#include "vellor/raster/DecodedPicture.h"

#include <cstdlib>

namespace {

// The most bytes of raw samples one byte of each format can decode to: deflate reaches about
// 1032, LZW about 2730 (4096 pixels from one 12-bit code), a Huffman-coded JPEG block takes at
// least one bit per 64 samples, and a fax-coded line can take one bit. A margin on top keeps
// every genuine file well inside.
uint64_t MaxExpansion(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return 1100;
    case PictureFormat::kGif:
      return 2800;
    case PictureFormat::kJpeg:
      return 600;
    case PictureFormat::kTiff:
      return 65536;
    case PictureFormat::kOther:
      break;
  }
  return 1;
}

// Small pictures are never bombs; their headers alone can outweigh the samples.
constexpr uint64_t kAlwaysAllowedSampleBytes = 1 << 16;

}  // namespace

void FreeBytes::operator()(uint8_t* bytes) const { std::free(bytes); }

uint64_t DecodeBytesNeeded(uint64_t width, uint64_t height) {
  // Header, the largest colour table and rows padded to four bytes.
  const uint64_t dib = 40 + 1024 + ((width + 3) & ~uint64_t{3}) * height;
  return width * height * 3 + dib;
}

namespace {

bool AllocatePixels(DecodedPicture& picture, uint32_t width, uint32_t height,
                    uint32_t bytesAPixel) {
  picture.rgb.reset();
  const uint64_t bytes = static_cast<uint64_t>(width) * height * bytesAPixel;
  if (bytes == 0 || bytes > SIZE_MAX / 2) return false;
  picture.rgb.reset(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes))));
  if (!picture.rgb) return false;
  picture.width = width;
  picture.height = height;
  return true;
}

}  // namespace

bool DecodedPicture::Allocate(uint32_t pictureWidth, uint32_t pictureHeight) {
  return AllocatePixels(*this, pictureWidth, pictureHeight, 3);
}

bool DecodedPicture::AllocateFourBytesAPixel(uint32_t pictureWidth, uint32_t pictureHeight) {
  return AllocatePixels(*this, pictureWidth, pictureHeight, 4);
}

void DecodedPicture::ShrinkToThreeBytesAPixel() {
  const size_t bytes = static_cast<size_t>(width) * height * 3;
  // Shrinking in place gives the pages of the tail back; should it fail, the room stays.
  if (void* smaller = std::realloc(rgb.get(), bytes)) {
    (void)rgb.release();
    rgb.reset(static_cast<uint8_t*>(smaller));
  }
}

DecodeVerdict CheckDeclaredSize(PictureFormat format, uint64_t width, uint64_t height,
                                uint32_t bitsPerPixel, size_t fileSize) {
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return DecodeVerdict::kTooLarge;
  if (width == 0 || height == 0 || bitsPerPixel == 0) return DecodeVerdict::kFailed;
  // One byte a pixel in the DIB, whose block holds at most 0x7FFFFFFF bytes.
  if (width * height > 0x7FFFFFFFu) return DecodeVerdict::kFailed;
  const uint64_t rowBytes = (width * bitsPerPixel + 7) / 8;
  uint64_t allowed = static_cast<uint64_t>(fileSize) * MaxExpansion(format);
  if (allowed < kAlwaysAllowedSampleBytes) allowed = kAlwaysAllowedSampleBytes;
  if (rowBytes > allowed || height > allowed / rowBytes) return DecodeVerdict::kFailed;
  if (DecodeBytesNeeded(width, height) > kMaxDecodeBytes) return DecodeVerdict::kNeedsTooMuchMemory;
  return DecodeVerdict::kDecoded;
}
