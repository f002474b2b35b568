#pragma once
// Builds the colour map of a packed DIB, with the progress window and the messages the user
// must see.
#include <cstddef>
#include <memory>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/ProgressDlg.h"

enum class ColorMapBuild {
  kBuilt,
  kNoPicture,               // no block: nothing shown
  kOutOfMemory,             // message IDS_PIXEL_MAP_MEMORY shown
  kUnsupportedCompression,  // message IDS_UNSUPPORTED_COMPRESSION shown
  kTooManyColors,           // message IDS_TOO_MANY_COLORS shown
  kAborted,                 // the user pressed Abort: nothing shown
};

// Frees `colorMap`, then builds a new one of width x height cells (the picture's size) from the
// `blockSize` bytes of the locked packed DIB at `dib`; `colorMap` holds it only on kBuilt, with
// its background index found. Shows the wait cursor until the pass starts, opens `progress`
// once the map is allocated and closes it on every way out. Never reads outside the block.
ColorMapBuild BuildColorMap(const BYTE* dib, size_t blockSize, LONG width, LONG height,
                            CProgressDlg& progress, std::unique_ptr<CColorMap>& colorMap);
