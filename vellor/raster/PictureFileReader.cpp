/*
 * Turns an open picture file into a packed DIB in stages: sniff, load whole, check the declared
 * size, decode, convert. SniffPictureFile rewinds, so ReadPictureFile can then read from the
 * start. A stage that fails after sniffing returns null and leaves its reason in the verdict.
 */
#include "vellor/raster/PictureFileReader.h"

#include <memory>
#include <new>

#include "vellor/raster/DeclaredSize.h"
#include "vellor/raster/PictureDecoder.h"
#include "vellor/raster/PictureToDib.h"

PictureFormat SniffPictureFile(CFile& file) {
  BYTE head[kPictureSignatureBytes] = {};
  const UINT got = file.Read(head, sizeof head);
  file.SeekToBegin();
  // A 5-byte file gives got = 5, so the zeros padding head are not compared.
  return SniffPictureFormat(head, got);
}

HGLOBAL ReadPictureBytes(const BYTE* data, size_t size, PictureFormat format,
                         DecodeVerdict& verdict, DeclaredSize* declaredSize) {
  // The size rule on the header alone, before a decoder allocates anything.
  DeclaredSize ignored;
  DeclaredSize& declared = declaredSize ? *declaredSize : ignored;
  if (!ReadDeclaredSize(format, data, size, declared)) {
    verdict = DecodeVerdict::kFailed;
    return nullptr;
  }
  verdict = CheckDeclaredSize(format, declared.width, declared.height, declared.bitsPerPixel, size);
  if (verdict != DecodeVerdict::kDecoded) return nullptr;
  HGLOBAL dib = nullptr;
  {
    // The picture is destroyed at the end of this block, so only the DIB outlives it.
    DecodedPicture picture;
    verdict = DecodePicture(format, data, size, picture);
    if (verdict != DecodeVerdict::kDecoded) return nullptr;
    dib = PictureToDib(picture);
  }
  // The verdict still says kDecoded here, so a failed conversion must overwrite it.
  if (!dib) verdict = DecodeVerdict::kFailed;
  return dib;
}

HGLOBAL ReadPictureFile(CFile& file, PictureFormat format, DecodeVerdict& verdict,
                        DeclaredSize* declared) {
  // Set first, so that the early returns below report failure.
  verdict = DecodeVerdict::kFailed;
  const uint32_t length = file.GetLength();
  // One read of the whole file: the decoders work from memory.
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[length ? length : 1]);
  if (!bytes) return nullptr;
  if (file.Read(bytes.get(), length) != length) return nullptr;
  return ReadPictureBytes(bytes.get(), length, format, verdict, declared);
}
