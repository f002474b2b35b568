// One decoder path of the Linux build through our wrapper: the header's size rule, the
// library's decoder and the packing into a palette DIB. PICTURE_FORMAT names the format;
// REPAIR_PNG_CHECKSUMS mends the chunk checksums after each mutation.
#include <cstddef>
#include <cstdint>

#include "vellor/raster/PictureFileReader.h"
#ifdef REPAIR_PNG_CHECKSUMS
#include "fuzz/PngChunkRepair.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  RepairPngChunkChecksums(data, size);
  return size;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  HGLOBAL dib = ReadPictureBytes(data, size, PictureFormat::PICTURE_FORMAT, verdict);
  if (dib) GlobalFree(dib);
  return 0;
}
