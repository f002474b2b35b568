#include "vellor/raster/PictureFileReader.h"

#include <memory>
#include <new>

#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/PictureToDib.h"

PictureFormat SniffPictureFile(CFile& file) {
  BYTE head[kPictureSignatureBytes] = {};
  const UINT got = file.Read(head, sizeof head);
  file.SeekToBegin();
  return SniffPictureFormat(head, got);
}

HGLOBAL ReadPictureBytes(const BYTE* data, size_t size, PictureFormat format, DecodeVerdict& verdict) {
  HGLOBAL dib = nullptr;
  {
    DecodedPicture picture;
    verdict = DecodePicture(format, data, size, picture);
    if (verdict != DecodeVerdict::kDecoded) return nullptr;
    dib = PictureToDib(picture);
  }
  if (!dib) verdict = DecodeVerdict::kFailed;
  return dib;
}

HGLOBAL ReadPictureFile(CFile& file, PictureFormat format, DecodeVerdict& verdict) {
  verdict = DecodeVerdict::kFailed;
  const uint32_t length = file.GetLength();
  // One read of the whole file: the decoders work from memory.
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[length ? length : 1]);
  if (!bytes) return nullptr;
  if (file.Read(bytes.get(), length) != length) return nullptr;
  return ReadPictureBytes(bytes.get(), length, format, verdict);
}
