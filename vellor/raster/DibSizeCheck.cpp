/*
 * Judges whether the size a DIB declares is plausible for the bytes its block holds. CheckDibBytes
 * tests the sign, then zero sides, then the map budget and the length of uncompressed rows;
 * CheckDibSize runs it under a lock and stores the size only on acceptance.
 */
#include "vellor/raster/DibSizeCheck.h"

#include <cstdint>

#include "vellor/raster/Dib.h"

DibSizeVerdict CheckDibBytes(const BYTE* dib, size_t blockSize) {
  DibLayout layout;
  if (!DescribeDib(dib, blockSize, layout)) return DibSizeVerdict::kIncomplete;
  if (static_cast<uint32_t>(layout.width) > 0x7FFFFFFFu ||
      static_cast<uint32_t>(layout.height) > 0x7FFFFFFFu)
    return DibSizeVerdict::kTooLarge;
  // A block of zeros reads as a picture of no pixels at all: nothing to show or digitize.
  if (layout.width == 0 || layout.height == 0) return DibSizeVerdict::kIncomplete;
  // A 1000 x 1000 picture costs 1004 * 1000 = 1,004,000 map bytes, so at least 3921 bytes of pixel
  // data must be present.
  const uint64_t mapBytes =
      MapBytes(static_cast<uint32_t>(layout.width), static_cast<uint32_t>(layout.height));
  if (mapBytes > kMaxMapBytesPerPictureByte * (layout.bitsAvailable + 1))
    return DibSizeVerdict::kIncomplete;
  if (layout.compression == BI_RGB || layout.compression == BI_BITFIELDS) {
    const uint32_t stride = DibRowStride(layout.width, layout.bitCount);
    // A stride of 0 here means the row overflowed 32 bits; without this test the product below
    // would be 0 and pass.
    if (stride == 0 && layout.width > 0 && layout.bitCount > 0) return DibSizeVerdict::kIncomplete;
    if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(layout.height) > layout.bitsAvailable)
      return DibSizeVerdict::kIncomplete;
  }
  return DibSizeVerdict::kAcceptable;
}

DibSizeVerdict CheckDibSize(HGLOBAL dib, LONG& width, LONG& height) {
  if (!dib) return DibSizeVerdict::kIncomplete;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
  const DibSizeVerdict verdict =
      bytes ? CheckDibBytes(bytes, GlobalSize(dib)) : DibSizeVerdict::kIncomplete;
  if (verdict == DibSizeVerdict::kAcceptable) {
    width = DibWidth(bytes);
    height = DibHeight(bytes);
  }
  GlobalUnlock(dib);
  return verdict;
}
