#pragma once
// Drawing a packed DIB into a device context. Windows build only.
#include "platform/classlib/CPalette.h"
#include "platform/common/Win32Base.h"

// Draws the `source` rectangle of the picture into `destination`: an unscaled copy when both
// have the same size, else a stretched one in the caller's stretch mode. A palette, if given,
// is selected as a background palette for the call and the previous one put back. Answers the
// scan lines drawn as the system reports them; 0, drawing nothing, for a null handle and for a
// block that does not hold the header, colour table and bits it describes.
int DrawDib(HDC dc, const RECT& destination, HGLOBAL dib, const RECT& source, CPalette* palette);
