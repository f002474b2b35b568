/*
 * Turns failures into typed exceptions and sentences for the user. A system error code enters
 * through ThrowOsError, is reduced to a portable cause by OsErrorToCause, and travels with the
 * original code and the file name. GetErrorMessage later picks a pattern by cause and WithFileName
 * fills in the name, so wording is built only when asked for. AfxCheckUsage stands apart: it
 * handles misuse by the program's own code, not failures of files or archives.
 */
#include "platform/classlib/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

// "%1" in a message stands for the file's name.
CString WithFileName(const char* pattern, const CString& fileName) {
  // With the pattern "%1 was not found." and the name "a.txt", the mark is at 0, Left gives
  // nothing, Mid(2) gives " was not found.", and the result is "a.txt was not found." Only the
  // first mark is replaced, and a "%1" inside the file name is left as it is.
  CString text(pattern);
  const int mark = text.Find("%1");
  if (mark < 0) return text;
  // Keeps the sentence readable without a name, as in "Access to the file was denied."
  const CString name = fileName.IsEmpty() ? CString("the file") : fileName;
  return text.Left(mark) + name + text.Mid(mark + 2);
}

}  // namespace

CString CException::GetErrorMessage() const { return "An unknown error has occurred."; }

// The file name may be null, which CString stores as empty; the message then uses the general
// wording.
CFileException::CFileException(int cause, int32_t osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

CString CFileException::GetErrorMessage() const {
  // Stays in place for genericException and for any cause the switch does not list.
  const char* pattern = "An unexpected error occurred while accessing %1.";
  switch (m_cause) {
    case none:
      // Has no mark, so the file name does not appear even when it is known.
      pattern = "No error occurred.";
      break;
    case fileNotFound:
      pattern = "%1 was not found.";
      break;
    case badPath:
      pattern = "%1 contains an invalid path.";
      break;
    case tooManyOpenFiles:
      pattern = "%1 could not be opened because there are too many open files.";
      break;
    case accessDenied:
      pattern = "Access to %1 was denied.";
      break;
    case invalidFile:
      pattern = "An invalid file handle was associated with %1.";
      break;
    case removeCurrentDir:
      pattern = "%1 could not be removed because it is the current directory.";
      break;
    case directoryFull:
      pattern = "%1 could not be created because the directory is full.";
      break;
    case badSeek:
      pattern = "Seek failed on %1.";
      break;
    case hardIO:
      pattern = "A hardware I/O error was reported while accessing %1.";
      break;
    case sharingViolation:
      pattern = "A sharing violation occurred while accessing %1.";
      break;
    case lockViolation:
      pattern = "A locking violation occurred while accessing %1.";
      break;
    case diskFull:
      pattern = "Disk full while accessing %1.";
      break;
    case endOfFile:
      pattern = "An attempt was made to access %1 past its end.";
      break;
    default:
      break;
  }
  return WithFileName(pattern, m_strFileName);
}

// Many system codes share one cause, so the result cannot be turned back into the code; keep
// osError where the detail matters. Codes not listed, -1 among them, become genericException.
int CFileException::OsErrorToCause(int32_t osError) {
#ifdef _WIN32
  // The Windows constants are unsigned, so the signed code is converted before it is compared.
  switch (static_cast<DWORD>(osError)) {
    case NO_ERROR:
      return none;
    case ERROR_FILE_NOT_FOUND:
      return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // A file that already exists counts as a refused access, here and in the errno branch, so
    // callers see the same cause on both platforms.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
      return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
      return removeCurrentDir;
    case ERROR_CANNOT_MAKE:
      return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
      return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_SECTOR_NOT_FOUND:
      return hardIO;
    case ERROR_SHARING_VIOLATION:
      return sharingViolation;
    case ERROR_LOCK_VIOLATION:
      return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return diskFull;
    case ERROR_HANDLE_EOF:
      return endOfFile;
    default:
      return genericException;
  }
#else
  // This branch yields fewer causes than the Windows one: invalidFile, removeCurrentDir,
  // directoryFull and endOfFile never come from an errno value.
  switch (osError) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case EBADF:  // our descriptors are valid while open: the access mode refused the call
      return accessDenied;
    case EBUSY:
    case ETXTBSY:
      return sharingViolation;
    case ESPIPE:
    // EINVAL is a general code, read here as a bad position, so other invalid arguments are also
    // reported as a failed seek.
    case EINVAL:
    case EOVERFLOW:
      return badSeek;
    case EIO:
      return hardIO;
    case ENOLCK:
    case EDEADLK:
      return lockViolation;
    case ENOSPC:
    case EDQUOT:
    // A file over the size limit is reported as a full disk, like an exhausted quota.
    case EFBIG:
      return diskFull;
    default:
      return genericException;
  }
#endif
}

void CFileException::ThrowOsError(int32_t osError, const char* fileName) {
  // Passes the code on unchanged in m_lOsError, beside the cause derived from it. Call it with the
  // code already saved, because later system calls can overwrite errno or the last error.
  throw CFileException(OsErrorToCause(osError), osError, fileName);
}

CArchiveException::CArchiveException(int cause, const char* fileName)
    : m_cause(cause), m_strFileName(fileName) {}

CString CArchiveException::GetErrorMessage() const {
  const char* pattern = "An unexpected error occurred while reading or writing %1.";
  // These causes are numbered apart from CFileException's: endOfFile is 3 here and 14 there, so a
  // cause must not be carried from one class to the other.
  switch (m_cause) {
    case none:
      pattern = "No error occurred.";
      break;
    case readOnly:
      pattern = "An attempt was made to write to %1 while it was being read.";
      break;
    case endOfFile:
      pattern = "An attempt was made to read past the end of %1.";
      break;
    case writeOnly:
      pattern = "An attempt was made to read from %1 while it was being written.";
      break;
    case badIndex:
      pattern = "%1 has an invalid format.";
      break;
    case badClass:
      pattern = "%1 contains an unexpected object.";
      break;
    case badSchema:
      pattern = "%1 contains an object of an unexpected version.";
      break;
    default:
      break;
  }
  return WithFileName(pattern, m_strFileName);
}

CString CMemoryException::GetErrorMessage() const { return "Out of memory."; }

// Returns only when the check holds, so callers may touch the element straight after the call.
void AfxCheckUsage(bool valid, const char* what) {
  if (valid) return;
#ifndef NDEBUG
  // Printed before the abort, which would otherwise end the program without saying which check
  // failed.
  std::fprintf(stderr, "class library misuse: %s\n", what);
  std::abort();
#endif
  // Reached only with NDEBUG defined. The type is a standard exception, not a CException, so
  // handlers for CException do not catch it.
  throw std::out_of_range(what);
}
