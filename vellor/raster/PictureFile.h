#pragma once
// Opening a picture file for a reader.
#include "platform/classlib/CFile.h"
#include "platform/common/Win32Base.h"

// Opens `path` for reading, denying others write access. Only a regular file (a disk file on
// Windows) is a picture file: a FIFO, a device or a directory fails as a file that cannot be
// opened (access denied), since reading one could block for ever or never end. FALSE with
// `error` filled when the file cannot be opened.
BOOL OpenPictureFile(CFile& file, const char* path, CFileException* error);
