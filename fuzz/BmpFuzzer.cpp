// A BMP file as Load Bitmap meets it: read, then the steps a new picture goes through.
#include <cstddef>
#include <cstdint>

#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CPalette.h"
#include "vellor/raster/BmpReader.h"
#include "vellor/raster/Dib.h"
#include "vellor/raster/DibPalette.h"
#include "vellor/raster/DibSizeCheck.h"
#include "vellor/raster/HighColourDib.h"
// The colour map built from the picture, and the mask walked over the picture's size.
#include "tests/support/TestUserInterface.h"
#include "vellor/analysis/BuildColorMap.h"
#include "vellor/analysis/MaskEnumeration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return 0;
  CMemFile file(data, static_cast<UINT>(size));
  HGLOBAL dib = ReadBmpFile(file);
  if (!dib) return 0;

  LONG width = 0, height = 0;
  if (CheckDibSize(dib, width, height) == DibSizeVerdict::kAcceptable) {
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    DibLayout layout;
    DescribeDib(bytes, GlobalSize(dib), layout);
    GlobalUnlock(dib);

    CPalette palette;
    MakeDibPalette(dib, palette);

    // A picture of many megapixels in a few bytes is legal; keep each run small and quick.
    CColorMap::SetSizeLimit(1 << 18);
    CProgressDlg progress;
    std::unique_ptr<CColorMap> map;
    bytes = static_cast<const BYTE*>(GlobalLock(dib));
    BuildColorMap(bytes, GlobalSize(dib), width, height, progress, map);
    // A picture of more than 256 colours through the reduction its map may take.
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= (1 << 18)) {
      if (HGLOBAL reduced = ReduceHighColourDib(bytes, GlobalSize(dib))) GlobalFree(reduced);
    }
    GlobalUnlock(dib);
    CMaskMap mask;
    if (map && mask.Allocate(static_cast<uint32_t>(height), static_cast<uint32_t>(width), TRUE)) {
      mask.SetAt(width - 1, height - 1, 1);
      for (MaskCursor at = FirstMaskedPixel(mask, width, height); at;)
        NextMaskedPixel(mask, width, height, at);
    }
    TestUserInterface::Instance().Reset();
  }

  GlobalFree(dib);
  return 0;
}
