#pragma once
// The passes that fill a colour map from a DIB's pixel bits, one per pixel format. They read
// only the `size` bytes at `bits` and write only the map's cells; bytes a short block lacks
// read as 0. Each reports progress as it goes, pumps messages when a pump is due
// (PumpMessagesWhenDue), and returns FALSE when the user aborted (the map is then incomplete;
// the caller frees it).
#include <cstddef>

#include "platform/common/Win32Base.h"
#include "vellor/analysis/ColorMap.h"
#include "vellor/analysis/ProgressDlg.h"

enum class RowFormat { kMonochrome, kFourBit, kEightBit };
enum class RunLengthFormat { kRle8, kRle4 };

// Uncompressed bottom-up rows padded to 4 bytes; one report per row, after storing it.
BOOL FillColorMapRows(CColorMap& map, RowFormat format, const BYTE* bits, size_t size,
                      CProgressDlg& progress);

// A run-length stream from its first byte; one report per code. Cells the stream never
// reaches (skipped by a delta or an early end of line, or after the data ends) hold 0. Cells
// past the right edge or beyond the last row are dropped; data that runs out without the
// end-of-bitmap code ends the pass like that code.
BOOL FillColorMapRuns(CColorMap& map, RunLengthFormat format, const BYTE* bits, size_t size,
                      CProgressDlg& progress);
