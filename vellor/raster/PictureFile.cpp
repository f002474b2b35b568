/*
 * Turns a path into an open picture file through one CFile::Open call.
 */
#include "vellor/raster/PictureFile.h"

BOOL OpenPictureFile(CFile& file, const char* path, CFileException* error) {
  return file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::osRegularFileOnly, error);
}
