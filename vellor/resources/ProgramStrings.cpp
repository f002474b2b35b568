/*
 * Keeps the program's numbered messages in one constant table and finds a text by its id, with two
 * fixed texts beside it that are used directly. A lookup walks the table from the start, so
 * neither sorted ids nor setup before the first call is needed.
 */
#include "vellor/resources/ProgramStrings.h"

// Ids may stand in any order, but a repeated id would hide the later entry, since the search stops
// at the first match.
const ProgramString kProgramStrings[] = {
    {IDS_TOO_MANY_COLORS, IDS_TOO_MANY_COLORS_TEXT},
    {IDS_DOCUMENT_STRING,
     "Vellor\n\nVellor\nVellor Files (*.vlr)\n.vlr\nVellor.Document\nVellor.Document"},
    {IDS_PROMPT_ORIGIN, "Click with the RIGHT mouse button on the origin of your plot."},
    {IDS_PROMPT_X_LIMIT,
     "Click with the right mouse button on the last labelled point on the X axis of your plot"},
    {IDS_PROMPT_Y_LIMIT,
     "Click with the right mouse button on the last labelled point on the Y Axis of your plot"},
    {IDS_PCX_UNREADABLE,
     "Could not read PCX file.  Vellor supports only monochrome and 256 color PCX files.  Try "
     "converting to BMP format with Paintbrush or other conversion program"},
    {IDS_INDICATOR_X, "X: 0.00000000"},
    {IDS_INDICATOR_Y, "Y: 0.00000000"},
    {IDS_UNSUPPORTED_COMPRESSION, IDS_UNSUPPORTED_COMPRESSION_TEXT},
    {IDS_GRID_MISSING, "Could not find Tessel.dll file."},
    {IDS_PIXEL_MAP_MEMORY, IDS_PIXEL_MAP_MEMORY_TEXT},
    {IDS_BITMAP_TOO_BIG,
     "Warning: Your bitmap is too big for Vellor to process efficiently. Some features may not "
     "work correctly, and performance may be sluggish.  I suggest you try scanning at lower "
     "resolution."},
    {IDS_APP_NAME, "Vellor"},
    {IDS_PICTURE_NEEDS_TOO_MUCH_MEMORY,
     "This picture is %u x %u pixels: loading it would take %u MB of memory, more than the "
     "2048 MB Vellor can use for a picture."},
};

// Counted here because the header declares the array without a size, so sizeof cannot measure it
// elsewhere.
const size_t kProgramStringCount = sizeof(kProgramStrings) / sizeof(kProgramStrings[0]);

// The result points at a string literal: it stays valid for the whole run and must not be freed.
const char* FindProgramString(UINT id) {
  for (size_t i = 0; i < kProgramStringCount; ++i) {
    if (kProgramStrings[i].id == id) return kProgramStrings[i].text;
  }
  return nullptr;
}

const char kCouldNotLoadDibText[] = "Couldn't load DIB";
const char kDibTooLargeText[] = "DIB is too large";
