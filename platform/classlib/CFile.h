#pragma once
// A file of the operating system without buffering of its own. Failures throw CFileException,
// except Open, which answers FALSE and fills the caller's exception object.
#include <cstdint>

#include "platform/classlib/CObject.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/Exceptions.h"
#include "platform/common/Win32Base.h"

class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    // Written "\n" becomes "\r\n"; reading is always binary.
    typeText = 0x4000,
    typeBinary = 0x8000,
    // Anything but a regular file (a disk file on Windows) fails to open, as access denied:
    // a FIFO, a device or a directory could block the reader for ever or never end.
    osRegularFileOnly = 0x100000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  CFile(const char* path, UINT openFlags);  // throws CFileException when the file cannot be opened
  ~CFile() override;                        // closes an open file, ignoring errors
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(const char* path, UINT openFlags, CFileException* error = nullptr);

  // Answers the bytes read, fewer than `count` only at the end of the file (0 there).
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);

  // Answers the new position; a position before the start throws badSeek.
  virtual uint32_t Seek(int32_t offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  uint32_t SeekToEnd() { return Seek(0, end); }
  virtual uint32_t GetLength() const;
  virtual uint32_t GetPosition() const;

  // Commits what was written to the device.
  virtual void Flush();
  // Closes the file; throws when the system reports that the close failed (the file is closed
  // all the same).
  virtual void Close();
  // Closes the file, ignoring every error; never throws.
  virtual void Abort();

  virtual BOOL IsOpen() const;
  // The full path of the open file, and its last component.
  CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;

  static void Remove(const char* path);
  static void Rename(const char* oldPath, const char* newPath);
  // Puts `source` in the place of `target` in one step, replacing an existing target; both
  // must be on the same volume. Throws CFileException, leaving both files as they were.
  static void Replace(const char* source, const char* target);

 protected:
  CString m_strFileName;

 private:
  void WriteAll(const void* buffer, UINT count);
  [[noreturn]] void ThrowLastError() const;

#ifdef _WIN32
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
#else
  int m_fd = -1;
#endif
  bool m_textMode = false;
};
