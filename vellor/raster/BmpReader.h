#pragma once
// BMP/DIB picture files: a 14-byte file header and then a packed DIB.
#include "platform/classlib/CFile.h"
#include "platform/common/Win32Base.h"

// Reads the open file, positioned at its start, into a new movable, zero-filled block as long
// as the whole file (the 14 bytes of the file header stay as zero padding at its end), holding
// the packed DIB that follows the header. Null when the file holds no more than the 14-byte
// header, does not start with "BM", or memory runs out. The bits are taken to follow the colour
// table, whatever the header's bits offset says. Errors of the file pass on as CFileException;
// no block is left behind then.
HGLOBAL ReadBmpFile(CFile& file);
