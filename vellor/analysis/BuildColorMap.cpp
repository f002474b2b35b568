/*
 * Turns a DIB in memory into a colour map with its background index set. The header's bit count
 * and compression choose one pass, which either reports an unsupported format or fills the map
 * from plain rows or run-length data while the progress window is open. The new map stays local
 * until its pass has completed and the background is found, so the caller receives a whole map or
 * none.
 */
#include "vellor/analysis/BuildColorMap.h"

#include <optional>

#include "platform/classlib/UserInterface.h"
#include "vellor/analysis/AnalysisMessages.h"
#include "vellor/analysis/BackgroundIndex.h"
#include "vellor/analysis/ColorMapPasses.h"
#include "vellor/raster/Dib.h"

namespace {

enum class Pass {
  kMonochrome,
  kFourBit,
  kRle4,
  kEightBit,
  kRle8,
  kUnsupportedCompression,
  kTooManyColors
};

// Compression is looked at only for 4 and 8 bits: 4 bits with BI_RLE8 is unsupported, while 24
// bits gives kTooManyColors whatever its compression.
Pass ChoosePass(const DibLayout& layout) {
  switch (layout.bitCount) {
    case 1:
      return Pass::kMonochrome;
    case 4:
      if (layout.compression == BI_RGB) return Pass::kFourBit;
      if (layout.compression == BI_RLE4) return Pass::kRle4;
      return Pass::kUnsupportedCompression;
    case 8:
      if (layout.compression == BI_RGB) return Pass::kEightBit;
      if (layout.compression == BI_RLE8) return Pass::kRle8;
      return Pass::kUnsupportedCompression;
    default:
      return Pass::kTooManyColors;
  }
}

// Closes the progress window on every way out.
class ProgressWindowScope {
 public:
  explicit ProgressWindowScope(CProgressDlg& progress) : m_progress(progress) { m_progress.Open(); }
  ~ProgressWindowScope() { m_progress.Close(); }
  ProgressWindowScope(const ProgressWindowScope&) = delete;
  ProgressWindowScope& operator=(const ProgressWindowScope&) = delete;

 private:
  CProgressDlg& m_progress;
};

}  // namespace

ColorMapBuild BuildColorMap(const BYTE* dib, size_t blockSize, LONG width, LONG height,
                            CProgressDlg& progress, std::unique_ptr<CColorMap>& colorMap) {
  // Dropped before any check, so every failing return leaves the caller's pointer empty.
  colorMap.reset();
  if (!dib) return ColorMapBuild::kNoPicture;

  // Held in an optional so that the wait cursor can end before the function does.
  std::optional<CWaitCursor> wait;
  wait.emplace();
  auto map = std::make_unique<CColorMap>();
  if (!map->Allocate(width, height)) {
    ShowAnalysisMessage(IDS_PIXEL_MAP_MEMORY);
    return ColorMapBuild::kOutOfMemory;
  }

  // Opened only after the allocation succeeded; from here each return closes it through the
  // destructor.
  ProgressWindowScope window(progress);
  DibLayout layout;
  // A block too short for its own header has no format we could read.
  const bool readable = DescribeDib(dib, blockSize, layout);
  wait.reset();

  const Pass pass = readable ? ChoosePass(layout) : Pass::kUnsupportedCompression;
  const BYTE* bits = dib + layout.bitsOffset;
  const size_t size = layout.bitsAvailable;
  BOOL completed = FALSE;
  switch (pass) {
    case Pass::kTooManyColors:
      ShowAnalysisMessage(IDS_TOO_MANY_COLORS);
      return ColorMapBuild::kTooManyColors;
    case Pass::kUnsupportedCompression:
      ShowAnalysisMessage(IDS_UNSUPPORTED_COMPRESSION);
      return ColorMapBuild::kUnsupportedCompression;
    case Pass::kMonochrome:
      completed = FillColorMapRows(*map, RowFormat::kMonochrome, bits, size, progress);
      break;
    case Pass::kFourBit:
      completed = FillColorMapRows(*map, RowFormat::kFourBit, bits, size, progress);
      break;
    case Pass::kEightBit:
      completed = FillColorMapRows(*map, RowFormat::kEightBit, bits, size, progress);
      break;
    case Pass::kRle4:
      completed = FillColorMapRuns(*map, RunLengthFormat::kRle4, bits, size, progress);
      break;
    case Pass::kRle8:
      completed = FillColorMapRuns(*map, RunLengthFormat::kRle8, bits, size, progress);
      break;
  }
  // A pass that did not complete leaves a partly filled map, which is freed here with the local
  // pointer.
  if (!completed) return ColorMapBuild::kAborted;
  FindBackgroundIndex(*map);
  colorMap = std::move(map);
  return ColorMapBuild::kBuilt;
}
