#pragma once
// Resource ids and texts of the image analysis, in one place for the code and the resource
// script (which may include this file: it holds nothing but #define lines).

// String-table messages shown when the colour map cannot be built.
#define IDS_TOO_MANY_COLORS 1
#define IDS_TOO_MANY_COLORS_TEXT \
  "Vellor does not support Auto Line or Centroid modes for bitmaps with more than 256 colors"
#define IDS_UNSUPPORTED_COMPRESSION 11
#define IDS_UNSUPPORTED_COMPRESSION_TEXT \
  "Your bitmap uses a compression scheme that is not supported by Vellor"
#define IDS_PIXEL_MAP_MEMORY 13
#define IDS_PIXEL_MAP_MEMORY_TEXT \
  "Not enough memory for the pixel map.  Try reducing the size of your bitmap."

// The progress window of the colour-map build.
#define IDD_PROGRESS 113
#define IDC_PROGRESS_ABORT 123
#define IDC_PROGRESS_PERCENT 124
