/*
 * Finds a free name by trying to open each candidate for reading: for "a.txt" it tries
 * "a.txt.~sav" first and goes on to "a.txt.~sav1" only if that one opens.
 */
#include "platform/classlib/SaveBeside.h"

#include "platform/classlib/CFile.h"

namespace {

BOOL FileExists(const char* path) {
  CFile file;
  return file.Open(path, CFile::modeRead | CFile::shareDenyNone);
}

}  // namespace

CString TemporarySaveName(const char* path) {
  CString candidate = CString(path) + ".~sav";
  for (int attempt = 1; attempt < 100 && FileExists(candidate); ++attempt) {
    candidate.Format("%s.~sav%d", path, attempt);
  }
  return candidate;
}

void RemoveQuietly(const char* path) {
  try {
    CFile::Remove(path);
  } catch (const CFileException&) {
  }
}
