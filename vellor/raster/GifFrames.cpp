#include "vellor/raster/GifFrames.h"

namespace {

constexpr size_t kScreenDescriptorEnd = 13;
constexpr size_t kImageDescriptorSize = 10;

// Past a run of sub-blocks and the empty one that ends it; `size` + 1 when they are cut short.
size_t SkipSubBlocks(const BYTE* data, size_t size, size_t at) {
  while (at < size && data[at] != 0) at += 1u + data[at];
  return at < size ? at + 1 : size + 1;
}

}  // namespace

size_t GifFirstImageOffset(const BYTE* data, size_t size) {
  if (size < kScreenDescriptorEnd) return 0;
  size_t at = kScreenDescriptorEnd;
  if (data[10] & 0x80) at += 3u << ((data[10] & 7) + 1);
  while (at < size) {
    if (data[at] == 0x2C) return at;
    if (data[at] != 0x21 || at + 2 > size) return 0;
    at = SkipSubBlocks(data, size, at + 2);  // introducer and label first
  }
  return 0;
}

size_t GifFirstFrameLength(const BYTE* data, size_t size) {
  const size_t image = GifFirstImageOffset(data, size);
  if (image == 0 || image + kImageDescriptorSize >= size) return 0;
  size_t at = image + kImageDescriptorSize;
  const BYTE flags = data[image + 9];
  if (flags & 0x80) at += 3u << ((flags & 7) + 1);
  ++at;  // the code size of the compressed pixels
  if (at >= size) return 0;
  at = SkipSubBlocks(data, size, at);
  return at <= size ? at : 0;
}
