// TIFF through libtiff: the first page, by the library's RGBA reader, which takes every
// photometric form and compression it knows.
#include <tiffio.h>

#include <cstring>

#include "vellor/raster/HostDecoders.h"

namespace {

struct TiffInput {
  const BYTE* data;
  size_t size;
  uint64_t position;
};

tmsize_t ReadFromMemory(thandle_t handle, void* out, tmsize_t length) {
  auto* input = static_cast<TiffInput*>(handle);
  if (length <= 0 || input->position >= input->size) return 0;
  uint64_t wanted = static_cast<uint64_t>(length);
  if (wanted > input->size - input->position) wanted = input->size - input->position;
  std::memcpy(out, input->data + input->position, static_cast<size_t>(wanted));
  input->position += wanted;
  return static_cast<tmsize_t>(wanted);
}

tmsize_t RefuseWrite(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekInMemory(thandle_t handle, toff_t offset, int whence) {
  auto* input = static_cast<TiffInput*>(handle);
  uint64_t base = 0;
  if (whence == SEEK_CUR) base = input->position;
  if (whence == SEEK_END) base = input->size;
  input->position = base + offset;
  return input->position;
}

int CloseNothing(thandle_t) { return 0; }
toff_t SizeOfMemory(thandle_t handle) { return static_cast<TiffInput*>(handle)->size; }
// The bytes are in memory already: the library reads them in place. Unmapped, it refuses
// the byte counts of tiles.
int MapMemory(thandle_t handle, void** base, toff_t* size) {
  auto* input = static_cast<TiffInput*>(handle);
  *base = const_cast<BYTE*>(input->data);
  *size = input->size;
  return 1;
}
void UnmapNothing(thandle_t, void*, toff_t) {}
int Quietly(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// What the library may allocate for one strip, tile or table of its own.
constexpr tmsize_t kMaxSingleAllocation = 256 << 20;

}  // namespace

DecodeVerdict DecodeTiff(const BYTE* data, size_t size, DecodedPicture& picture) {
  TiffInput input{data, size, 0};
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return DecodeVerdict::kFailed;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options, Quietly, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Quietly, nullptr);
  TIFF* tiff = TIFFClientOpenExt("picture", "r", &input, ReadFromMemory, RefuseWrite, SeekInMemory,
                                 CloseNothing, SizeOfMemory, MapMemory, UnmapNothing, options);
  TIFFOpenOptionsFree(options);
  if (!tiff) return DecodeVerdict::kFailed;
  struct Release {
    TIFF* tiff;
    ~Release() { TIFFClose(tiff); }
  } release{tiff};

  uint32_t width = 0, height = 0;
  uint16_t bitsPerSample = 1, samplesPerPixel = 1;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
    return DecodeVerdict::kFailed;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
  const DecodeVerdict verdict =
      CheckDeclaredSize(PictureFormat::kTiff, width, height,
                        static_cast<uint32_t>(bitsPerSample) * samplesPerPixel, size);
  if (verdict != DecodeVerdict::kDecoded) return verdict;
  char message[1024];
  if (!TIFFRGBAImageOK(tiff, message)) return DecodeVerdict::kFailed;

  // The reader's 8-bit RGBA fills the picture's own memory and is packed to three bytes a
  // pixel in place, so that no second copy of the picture is ever held.
  if (!picture.AllocateFourBytesAPixel(width, height)) return DecodeVerdict::kFailed;
  auto* rgba = reinterpret_cast<uint32_t*>(picture.rgb.get());
  if (!TIFFReadRGBAImageOriented(tiff, width, height, rgba, ORIENTATION_TOPLEFT, 1))
    return DecodeVerdict::kFailed;
  // The reader gives alpha premultiplied: over white a channel gains what the alpha leaves.
  // Each pixel's three bytes land at or before its four, which are read first.
  const uint64_t pixels = static_cast<uint64_t>(width) * height;
  uint8_t* out = picture.rgb.get();
  for (uint64_t i = 0; i < pixels; ++i, out += 3) {
    const uint32_t pixel = rgba[i];
    const uint32_t clear = 255 - TIFFGetA(pixel);
    out[0] = static_cast<uint8_t>(TIFFGetR(pixel) + clear > 255 ? 255 : TIFFGetR(pixel) + clear);
    out[1] = static_cast<uint8_t>(TIFFGetG(pixel) + clear > 255 ? 255 : TIFFGetG(pixel) + clear);
    out[2] = static_cast<uint8_t>(TIFFGetB(pixel) + clear > 255 ? 255 : TIFFGetB(pixel) + clear);
  }
  picture.ShrinkToThreeBytesAPixel();
  return DecodeVerdict::kDecoded;
}
