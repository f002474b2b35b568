/*
 * Answers questions about picture paths by working on the strings alone.
 */
#include "vellor/raster/PicturePath.h"

namespace {
#ifdef _WIN32
bool IsSeparator(char ch) { return ch == '\\'; }
#else
bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }
#endif

// Index just past the last separator, 0 when there is none.
int AfterLastSeparator(const CString& path) {
  // i is one past the character tested, so the result suits both Left and Mid.
  for (int i = path.GetLength(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i;
  return 0;
}
}  // namespace

BOOL IsPcxPath(const char* path) {
  CString upper(path);
  upper.MakeUpper();
  return upper.Find(".PCX") >= 0;
}

CString MovedPictureCandidate(const char* picturePath, const char* sessionPath) {
  const CString session(sessionPath);
  const CString picture(picturePath);
  return session.Left(AfterLastSeparator(session)) + picture.Mid(AfterLastSeparator(picture));
}
