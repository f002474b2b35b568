#pragma once
// Picture files in the formats of today's programs (PNG, JPEG, GIF, TIFF), told apart by their
// first bytes, read into the packed DIB the document takes.
#include "platform/classlib/CFile.h"
#include "platform/common/Win32Base.h"
#include "vellor/raster/DeclaredSize.h"
#include "vellor/raster/DecodedPicture.h"
#include "vellor/raster/PictureFormat.h"

// The format the open file's first bytes announce; the file is back at its start afterwards.
// Errors of the file pass on as CFileException.
PictureFormat SniffPictureFile(CFile& file);

// Reads the whole open file (at its start) and decodes it into a new packed DIB (see
// PictureToDib). Null, with the verdict saying why, when the picture is too large, needs too
// much memory, cannot be decoded or memory runs out; `declared`, when given, receives the size
// the header declares (zero when it has none). Errors of the file pass on as CFileException.
HGLOBAL ReadPictureFile(CFile& file, PictureFormat format, DecodeVerdict& verdict,
                        DeclaredSize* declared = nullptr);

// The same over bytes already in memory.
HGLOBAL ReadPictureBytes(const BYTE* data, size_t size, PictureFormat format,
                         DecodeVerdict& verdict, DeclaredSize* declared = nullptr);
