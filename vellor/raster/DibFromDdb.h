#pragma once
// A device-dependent bitmap, such as the clipboard's CF_BITMAP, as an 8-bit packed DIB whose
// colour table is the given palette. Windows build only.
#include <windows.h>

// A new movable block owned by the caller: an information header (8 bits per pixel, no
// compression, the palette's entry count, at most 256, as colours used), the palette's colours
// and one palette index per pixel, bottom row first. Without a palette the system's default
// palette is used. Null without a bitmap or when memory runs out.
HGLOBAL DibFromDdb(HBITMAP bitmap, HPALETTE palette);
