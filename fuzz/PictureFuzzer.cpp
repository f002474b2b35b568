// One decoder path of the Linux build through our wrapper: the header's size rule, the
// library's decoder and the packing into a palette DIB. PICTURE_FORMAT names the format.
#include <cstddef>
#include <cstdint>

#include "vellor/raster/PictureFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeVerdict verdict = DecodeVerdict::kFailed;
  HGLOBAL dib = ReadPictureBytes(data, size, PictureFormat::PICTURE_FORMAT, verdict);
  if (dib) GlobalFree(dib);
  return 0;
}
