#pragma once
// The logical palette of a packed DIB's colour table.
#include "platform/classlib/CPalette.h"
#include "platform/common/Win32Base.h"

// Gives `palette` one entry per colour of the DIB (version 0x300, flags 0), taking red, green
// and blue from the colour table: 4-byte entries after an information header, 3-byte ones
// after a core header. FALSE, with nothing created, for a null handle, a block too short for
// its header or its colour table, a colour count of 0, or when the palette cannot be created.
// The block is locked for the call only.
BOOL MakeDibPalette(HGLOBAL dib, CPalette& palette);
