#pragma once
// The path rules of loading a picture: which reader a file goes to, and where a picture that
// has moved is looked for.
#include "platform/classlib/CString.h"
#include "platform/common/Win32Base.h"

// TRUE when the path, upper-cased, contains ".PCX" anywhere (x.pcx.bmp included): the PCX
// reader takes it, every other path goes to the BMP reader.
BOOL IsPcxPath(const char* path);

// Where a picture no longer at `picturePath` is looked for: the directory part of `sessionPath`
// (everything up to and including its last separator, nothing if it has none) followed by the
// file-name part of `picturePath` (everything after its last separator, the whole path if it
// has none). The separator is the backslash on Windows; the host build also takes '/', so that
// a session written on Windows finds its picture next to it on Linux.
CString MovedPictureCandidate(const char* picturePath, const char* sessionPath);
