#pragma once
// The program's string-table texts, written out here word for word rather than taken
// from the program's own table, so that a test against them can catch a changed text.
#include <cstdint>

struct ExpectedString {
  uint32_t id;
  const char* text;
};

inline constexpr ExpectedString kExpectedStrings[] = {
    {1,
     "Vellor does not support Auto Line or Centroid modes for bitmaps with more than 256 colors"},
    {2, "Vellor\n\nVellor\nVellor Files (*.vlr)\n.vlr\nVellor.Document\nVellor.Document"},
    {3, "Click with the RIGHT mouse button on the origin of your plot."},
    {4, "Click with the right mouse button on the last labelled point on the X axis of your plot"},
    {5, "Click with the right mouse button on the last labelled point on the Y Axis of your plot"},
    {7,
     "Could not read PCX file.  Vellor supports only monochrome and 256 color PCX files.  Try "
     "converting to BMP format with Paintbrush or other conversion program"},
    {9, "X: 0.00000000"},
    {10, "Y: 0.00000000"},
    {11, "Your bitmap uses a compression scheme that is not supported by Vellor"},
    {12, "Could not find Tessel.dll file."},
    {13, "Not enough memory for the pixel map.  Try reducing the size of your bitmap."},
    {14,
     "Warning: Your bitmap is too big for Vellor to process efficiently. Some features may not "
     "work correctly, and performance may be sluggish.  I suggest you try scanning at lower "
     "resolution."},
    {57344, "Vellor"},
};

// The expected text of string `id`, null when none is listed.
inline const char* ExpectedText(uint32_t id) {
  for (const ExpectedString& s : kExpectedStrings)
    if (s.id == id) return s.text;
  return nullptr;
}
