/*
 * Locks the block, sniffs its format and passes its bytes to the picture reader; the verdict is
 * preset to failed for the exits that never reach that reader.
 */
#include "vellor/raster/ClipboardPicture.h"

#include "vellor/raster/PictureFileReader.h"

HGLOBAL DibFromPictureBlock(HGLOBAL block, DecodeVerdict& verdict, DeclaredSize* declared) {
  verdict = DecodeVerdict::kFailed;
  const auto* bytes = static_cast<const BYTE*>(block ? GlobalLock(block) : nullptr);
  if (!bytes) return nullptr;
  const size_t size = GlobalSize(block);
  HGLOBAL dib = nullptr;
  const PictureFormat format = SniffPictureFormat(bytes, size);
  if (format != PictureFormat::kOther)
    dib = ReadPictureBytes(bytes, size, format, verdict, declared);
  GlobalUnlock(block);
  return dib;
}
