#pragma once
// PCX picture files, monochrome (1 bit per pixel) and 256-colour (8 bits per pixel with the
// palette in the file's last 768 bytes), read into packed DIBs.
#include <cstdio>

#include "platform/common/Win32Base.h"

// Reads one code of the run-length coded data: a byte with its two top bits set repeats the
// next byte (its low six bits) times, 0 to 63; any other byte stands once for itself.
// FALSE at the end of the file, at either byte of a code.
BOOL ReadPcxRun(std::FILE* file, BYTE& data, UINT& count);

// Fills the 256 entries of `colorTable` (blue, green, red, 0) from the red, green, blue triples
// of the file's last 768 bytes and leaves the file at offset 128, where the picture data
// start. FALSE when the file is shorter than that or cannot be read.
BOOL ReadPcxPalette(std::FILE* file, RGBQUAD* colorTable);

// Opens the file ("rb") and reads it into a new packed DIB with a 40-byte information header,
// its colour table (the file's palette, or black then white) and the rows bottom-up, each
// padded with zeros to a multiple of 4 bytes. Null for a file that is not a supported PCX file
// or whose data end early. Runs may cross from one row into the next.
HGLOBAL ReadPcxFile(const char* path);
