/*
 * Unpacks a 16, 24 or 32-bit DIB into rows of red, green and blue bytes, and can reduce the result
 * to an 8-bit DIB. DecodeHighColourDib checks the layout and gets the channel masks from
 * PictureMasks before it allocates, then flips the rows. Pixels of 16 and 32 bits go through three
 * Channel objects, while 24-bit ones are copied byte by byte. ReduceHighColourDib decodes into a
 * temporary picture and hands that to PictureToDib.
 */
#include "vellor/raster/HighColourDib.h"

#include <cstdint>

#include "vellor/raster/Dib.h"
#include "vellor/raster/PictureToDib.h"

namespace {

uint32_t Read32At(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// One colour channel under a mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t maximum = 0;

  explicit Channel(uint32_t m) : mask(m) {
    // The loop below would never end on a zero mask. Such a channel keeps `maximum` at 0 and reads
    // as 0.
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    maximum = mask >> shift;
  }
  uint8_t Of(uint32_t pixel) const {
    if (!maximum) return 0;
    const uint64_t value = (pixel & mask) >> shift;
    // Adding half the maximum rounds to nearest: mask 0x03E0 gives shift 5 and maximum 31, so
    // value 16 becomes (4080 + 15) / 31 = 132. The 64-bit value keeps the product from overflowing
    // under a wide mask.
    return static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
  }
};

struct Masks {
  uint32_t red, green, blue;
};

bool PictureMasks(const BYTE* dib, size_t blockSize, const DibLayout& layout, Masks& masks) {
  if (layout.compression == BI_RGB) {
    if (layout.bitCount == 16) masks = {0x7C00, 0x03E0, 0x001F};
    if (layout.bitCount == 32) masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    // 24 bits is accepted with the masks untouched, since its bytes are read directly.
    return layout.bitCount == 16 || layout.bitCount == 24 || layout.bitCount == 32;
  }
  // The masks follow a 40-byte header, and are the first fields after those 40 bytes of a
  // later one.
  if (layout.compression != BI_BITFIELDS || blockSize < 52) return false;
  if (layout.bitCount != 16 && layout.bitCount != 32) return false;
  masks = {Read32At(dib + 40), Read32At(dib + 44), Read32At(dib + 48)};
  return true;
}

}  // namespace

bool DecodeHighColourDib(const BYTE* dib, size_t blockSize, DecodedPicture& picture) {
  DibLayout layout;
  if (!dib || !DescribeDib(dib, blockSize, layout) || !layout.infoHeader) return false;
  Masks masks = {};
  // A negative height, which marks top-down rows, is refused; the row loop relies on bottom-up
  // order.
  if (layout.width <= 0 || layout.height <= 0 || !PictureMasks(dib, blockSize, layout, masks))
    return false;
  const uint32_t stride = DibRowStride(layout.width, layout.bitCount);
  const uint32_t width = static_cast<uint32_t>(layout.width);
  const uint32_t height = static_cast<uint32_t>(layout.height);
  // Multiplied in 64 bits, so a huge declared size cannot wrap and pass.
  if (stride == 0 || static_cast<uint64_t>(stride) * height > layout.bitsAvailable) return false;
  if (!picture.Allocate(width, height)) return false;
  picture.lossy = false;
  const Channel red(masks.red), green(masks.green), blue(masks.blue);
  const BYTE* bits = dib + layout.bitsOffset;
  for (uint32_t y = 0; y < height; ++y) {
    // Bottom row first in the DIB, top row first in the picture.
    const BYTE* in = bits + static_cast<size_t>(height - 1 - y) * stride;
    uint8_t* out = picture.Row(y);
    for (uint32_t x = 0; x < width; ++x, out += 3) {
      if (layout.bitCount == 24) {
        out[0] = in[3 * x + 2];
        out[1] = in[3 * x + 1];
        out[2] = in[3 * x];
        continue;
      }
      const uint32_t pixel = layout.bitCount == 16
                                 ? static_cast<uint32_t>(in[2 * x] | in[2 * x + 1] << 8)
                                 : Read32At(in + 4 * x);
      out[0] = red.Of(pixel);
      out[1] = green.Of(pixel);
      out[2] = blue.Of(pixel);
    }
  }
  return true;
}

HGLOBAL ReduceHighColourDib(const BYTE* dib, size_t blockSize) {
  DecodedPicture picture;
  if (!DecodeHighColourDib(dib, blockSize, picture)) return nullptr;
  return PictureToDib(picture);
}
