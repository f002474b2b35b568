#pragma once
// The class library's exceptions: thrown by value, caught by const reference.
#include <cstdint>

#include "platform/classlib/CObject.h"
#include "platform/classlib/CString.h"

class CException : public CObject {
 public:
  // A sentence for the user, e.g. for a message box after a failed open or save.
  virtual CString GetErrorMessage() const;
};

class CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, int32_t osError = -1, const char* fileName = nullptr);

  CString GetErrorMessage() const override;

  // The cause for an error code of the operating system: GetLastError() on Windows, errno on
  // the host.
  static int OsErrorToCause(int32_t osError);
  [[noreturn]] static void ThrowOsError(int32_t osError, const char* fileName = nullptr);

  int m_cause;
  int32_t m_lOsError;  // -1 when the error did not come from the operating system
  CString m_strFileName;
};

class CArchiveException : public CException {
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, const char* fileName = nullptr);

  CString GetErrorMessage() const override;

  int m_cause;
  CString m_strFileName;
};

class CMemoryException : public CException {
 public:
  CString GetErrorMessage() const override;
};

// Misuse of a collection (an index outside it, the head of an empty list) is a programming
// error: it stops a debug build at once and, with assertions off, throws std::out_of_range
// instead of touching memory that is not the collection's.
void AfxCheckUsage(bool valid, const char* what);
