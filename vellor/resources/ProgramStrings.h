#pragma once
// The program's string table: every text it shows by number, in one place. The command-line
// program and the tests register it with their user interface; the resource script's
// STRINGTABLE holds the same texts.
#include <cstddef>

#include "platform/common/Win32Base.h"
#include "vellor/resources/AnalysisResources.h"

#define IDS_DOCUMENT_STRING 2
#define IDS_PROMPT_ORIGIN 3
#define IDS_PROMPT_X_LIMIT 4
#define IDS_PROMPT_Y_LIMIT 5
#define IDS_PCX_UNREADABLE 7
#define IDS_INDICATOR_X 9
#define IDS_INDICATOR_Y 10
#define IDS_GRID_MISSING 12
#define IDS_BITMAP_TOO_BIG 14
#define IDS_APP_NAME 57344
// A picture whose decoding would take more memory than allowed: its width, height and megabytes.
#define IDS_PICTURE_NEEDS_TOO_MUCH_MEMORY 2100

struct ProgramString {
  UINT id;
  const char* text;
};

extern const ProgramString kProgramStrings[];
extern const size_t kProgramStringCount;

// The text of string `id`, null when the table has none.
const char* FindProgramString(UINT id);

// Texts the program shows as they stand rather than by number.
extern const char kCouldNotLoadDibText[];  // "Couldn't load DIB"
extern const char kDibTooLargeText[];      // "DIB is too large"
