#pragma once
// A picture file's bytes as other programs put them on the clipboard (the registered "PNG"
// format, and what the system makes of an X11 image/png): read into the DIB Load Bitmap would
// make of the same file.
#include "platform/common/Win32Base.h"
#include "vellor/raster/DecodedPicture.h"
#include "vellor/raster/DeclaredSize.h"

// The clipboard's name of the format.
constexpr char kClipboardPngFormat[] = "PNG";

// A new packed DIB of the picture in the block; null, with the verdict saying why, when the
// bytes are no picture a decoder takes (a BMP's bytes included: the clipboard has CF_DIB for
// those), too large, or memory runs out; `declared`, when given, receives the size its header
// declares. The block stays the caller's.
HGLOBAL DibFromPictureBlock(HGLOBAL block, DecodeVerdict& verdict,
                            DeclaredSize* declared = nullptr);
