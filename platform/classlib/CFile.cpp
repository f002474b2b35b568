/*
 * Wraps an operating-system file in one class, with one implementation over Win32 handles and
 * another over POSIX descriptors, plus shared code for text-mode writing and file names. Open
 * turns the flags into system ones and stores the handle and path; reading, writing and seeking
 * then need an open file and throw CFileException otherwise. Positions and lengths are 32-bit.
 * Close reports a failure by throwing, while Abort closes silently, so the destructor uses Abort.
 * Both mark the object closed, which makes a later Close or Abort do nothing.
 */
#include "platform/classlib/CFile.h"

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The access modes are values of one field, not separate flags, so they are masked out and
// compared whole.
constexpr UINT kAccessMask = 0x0003;

#ifdef _WIN32
constexpr UINT kShareMask = 0x0070;
constexpr char kSeparators[] = "\\/";

int32_t LastOsError() { return static_cast<int32_t>(::GetLastError()); }

// A pipe, a console or another device answers another type; a directory is a disk file too.
bool IsDiskFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information;
  return ::GetFileType(handle) == FILE_TYPE_DISK &&
         ::GetFileInformationByHandle(handle, &information) &&
         !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString FullPath(const char* path) {
  char buffer[MAX_PATH];
  char* filePart = nullptr;
  const DWORD length = ::GetFullPathNameA(path, MAX_PATH, buffer, &filePart);
  // On success the length leaves out the terminating null; a result of MAX_PATH or more means the
  // buffer was too small. Either failure keeps the path as given.
  if (length == 0 || length >= MAX_PATH) return CString(path);
  return CString(buffer, static_cast<int>(length));
}
#else
constexpr char kSeparators[] = "/";

int32_t LastOsError() { return errno; }

// Only puts the current directory in front; "." and ".." are not resolved, so "../a" in /home/x
// becomes "/home/x/../a".
CString FullPath(const char* path) {
  if (path[0] == '/') return CString(path);
  std::vector<char> cwd(4096);
  if (!::getcwd(cwd.data(), cwd.size())) return CString(path);
  CString full(cwd.data());
  // In the root directory the path already ends in a slash, and a second one is avoided.
  if (full.Right(1) != "/") full += '/';
  return full + path;
}
#endif

}  // namespace

CFile::CFile(const char* path, UINT openFlags) {
  CFileException error;
  if (!Open(path, openFlags, &error)) throw error;
}

// Close can throw, which a destructor must not do. Callers who need to know that the data arrived
// call Close themselves.
CFile::~CFile() { Abort(); }

#ifdef _WIN32

BOOL CFile::Open(const char* path, UINT openFlags, CFileException* error) {
  // Drops a file still open from an earlier call, so after a failed Open the object is closed.
  Abort();
  if (!path) path = "";
  m_textMode = (openFlags & typeText) != 0;

  DWORD access = GENERIC_READ;
  switch (openFlags & kAccessMask) {
    case modeWrite:
      access = GENERIC_WRITE;
      break;
    case modeReadWrite:
      access = GENERIC_READ | GENERIC_WRITE;
      break;
    default:
      break;
  }
  DWORD share = 0;  // shareCompat and shareExclusive
  switch (openFlags & kShareMask) {
    case shareDenyWrite:
      share = FILE_SHARE_READ;
      break;
    case shareDenyRead:
      share = FILE_SHARE_WRITE;
      break;
    case shareDenyNone:
      share = FILE_SHARE_READ | FILE_SHARE_WRITE;
      break;
    default:
      break;
  }
  DWORD creation = OPEN_EXISTING;
  // modeNoTruncate matters only together with modeCreate: it opens an existing file with its
  // contents kept, where CREATE_ALWAYS would empty it.
  if (openFlags & modeCreate) creation = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

  SECURITY_ATTRIBUTES security = {};
  security.nLength = sizeof(security);
  // Child processes can inherit the handle unless modeNoInherit is given.
  security.bInheritHandle = (openFlags & modeNoInherit) ? FALSE : TRUE;

  HANDLE handle =
      ::CreateFileA(path, access, share, &security, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The check is made on the open handle, not on the path, so it judges the very object that would
  // be read. The error code is set after CloseHandle, which could otherwise overwrite it.
  if (handle != INVALID_HANDLE_VALUE && (openFlags & osRegularFileOnly) && !IsDiskFile(handle)) {
    ::CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    ::SetLastError(ERROR_ACCESS_DENIED);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    const int32_t osError = LastOsError();
    if (error) *error = CFileException(CFileException::OsErrorToCause(osError), osError, path);
    return FALSE;
  }
  m_hFile = handle;
  m_strFileName = FullPath(path);
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  // One ReadFile call, so fewer bytes than asked may come back; 0 means the end of the file.
  DWORD done = 0;
  if (!::ReadFile(m_hFile, buffer, count, &done, nullptr)) ThrowLastError();
  return done;
}

void CFile::WriteAll(const void* buffer, UINT count) {
  const char* bytes = static_cast<const char*>(buffer);
  while (count > 0) {
    DWORD done = 0;
    if (!::WriteFile(m_hFile, bytes, count, &done, nullptr)) ThrowLastError();
    // A write that succeeds without taking a byte would keep this loop running for ever, so it
    // counts as a full disk.
    if (done == 0) throw CFileException(CFileException::diskFull, -1, m_strFileName);
    bytes += done;
    count -= done;
  }
}

uint32_t CFile::Seek(int32_t offset, UINT from) {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  DWORD method = FILE_BEGIN;
  if (from == current)
    method = FILE_CURRENT;
  else if (from == end)
    method = FILE_END;
  // The two halves form one signed 64-bit distance. For offset -4 the high half must be -1; with 0
  // it would mean 4294967292 bytes forward.
  LONG high = offset < 0 ? -1 : 0;
  ::SetLastError(NO_ERROR);
  const DWORD low = ::SetFilePointer(m_hFile, offset, &high, method);
  // INVALID_SET_FILE_POINTER can also be the low half of a valid position. Only the error code
  // tells them apart, which is why it was reset before the call.
  if (low == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR) ThrowLastError();
  // A position of 4 GiB or more does not fit the 32-bit result.
  if (high != 0) throw CFileException(CFileException::badSeek, -1, m_strFileName);
  return low;
}

uint32_t CFile::GetLength() const {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  DWORD high = 0;
  ::SetLastError(NO_ERROR);
  const DWORD low = ::GetFileSize(m_hFile, &high);
  if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) ThrowLastError();
  return low;
}

uint32_t CFile::GetPosition() const {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  LONG high = 0;
  ::SetLastError(NO_ERROR);
  const DWORD low = ::SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
  if (low == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR) ThrowLastError();
  return low;
}

void CFile::Flush() {
  if (!IsOpen()) return;
  if (!::FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close() {
  if (!IsOpen()) return;
  HANDLE handle = m_hFile;
  // Cleared before the handle is closed, so that even when this throws the object counts as closed
  // and the destructor does not close the handle again.
  m_hFile = INVALID_HANDLE_VALUE;
  if (!::CloseHandle(handle)) {
    const int32_t osError = LastOsError();
    throw CFileException(CFileException::OsErrorToCause(osError), osError, m_strFileName);
  }
}

void CFile::Abort() {
  if (!IsOpen()) return;
  ::CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

BOOL CFile::IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

void CFile::Remove(const char* path) {
  if (!::DeleteFileA(path)) CFileException::ThrowOsError(LastOsError(), path);
}

void CFile::Rename(const char* oldPath, const char* newPath) {
  // MoveFileA fails when `newPath` exists; Replace is the call that overwrites.
  if (!::MoveFileA(oldPath, newPath)) CFileException::ThrowOsError(LastOsError(), oldPath);
}

void CFile::Replace(const char* source, const char* target) {
  if (!::MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING))
    CFileException::ThrowOsError(LastOsError(), target);
}

#else  // the host

BOOL CFile::Open(const char* path, UINT openFlags, CFileException* error) {
  Abort();
  if (!path) path = "";
  m_textMode = (openFlags & typeText) != 0;

  // Share modes cannot be enforced here; the Windows build does.
  int flags = O_RDONLY;
  switch (openFlags & kAccessMask) {
    case modeWrite:
      flags = O_WRONLY;
      break;
    case modeReadWrite:
      flags = O_RDWR;
      break;
    default:
      break;
  }
  // O_TRUNC goes only with O_CREAT, so opening an existing file for writing without modeCreate
  // keeps its contents.
  if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
  if (openFlags & modeNoInherit) flags |= O_CLOEXEC;

  const bool regularOnly = (openFlags & osRegularFileOnly) != 0;
  struct stat status;
  int fd = -1;
  int osError = 0;
  if (regularOnly && ::stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
    // Not even opened: opening a FIFO waits for a writer, and opening a device may act.
    osError = EACCES;
  } else {
    // The file may have been replaced since: no wait for a FIFO's writer while we look again.
    fd = ::open(path, flags | (regularOnly ? O_NONBLOCK : 0), 0666);
    // errno is saved at once, since the fstat below may change it.
    osError = fd < 0 ? errno : 0;
  }
  // Looks again at the descriptor itself, because the path may have come to name something else
  // after the stat above.
  if (fd >= 0 && ::fstat(fd, &status) == 0) {
    // A directory opens for reading here but not on Windows.
    int refusal = 0;
    if (S_ISDIR(status.st_mode))
      refusal = EISDIR;
    else if (regularOnly && !S_ISREG(status.st_mode))
      refusal = EACCES;
    // The refusal travels in its own variable because close may change errno. An accepted regular
    // file gets its blocking mode back.
    if (refusal) {
      ::close(fd);
      fd = -1;
      osError = refusal;
    } else if (regularOnly) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
  }
  if (fd < 0) {
    if (error) *error = CFileException(CFileException::OsErrorToCause(osError), osError, path);
    return FALSE;
  }
  m_fd = fd;
  m_strFileName = FullPath(path);
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  char* bytes = static_cast<char*>(buffer);
  UINT total = 0;
  // Joins short reads until `count` bytes have arrived or the file ends, so here a result below
  // `count` means the end was reached.
  while (total < count) {
    const ssize_t done = ::read(m_fd, bytes + total, count - total);
    if (done < 0) {
      // A signal interrupted the call before any byte was read; trying again loses nothing.
      if (errno == EINTR) continue;
      ThrowLastError();
    }
    if (done == 0) break;
    total += static_cast<UINT>(done);
  }
  return total;
}

void CFile::WriteAll(const void* buffer, UINT count) {
  const char* bytes = static_cast<const char*>(buffer);
  while (count > 0) {
    const ssize_t done = ::write(m_fd, bytes, count);
    if (done < 0) {
      if (errno == EINTR) continue;
      ThrowLastError();
    }
    // No error and no progress would loop for ever, so it is treated as a full disk.
    if (done == 0) throw CFileException(CFileException::diskFull, -1, m_strFileName);
    bytes += done;
    count -= static_cast<UINT>(done);
  }
}

uint32_t CFile::Seek(int32_t offset, UINT from) {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  int whence = SEEK_SET;
  if (from == current)
    whence = SEEK_CUR;
  else if (from == end)
    whence = SEEK_END;
  const off_t position = ::lseek(m_fd, offset, whence);
  if (position < 0) ThrowLastError();
  // The negative case has been thrown above, so the cast to unsigned keeps the value.
  if (static_cast<uint64_t>(position) > UINT32_MAX)
    throw CFileException(CFileException::badSeek, -1, m_strFileName);
  return static_cast<uint32_t>(position);
}

uint32_t CFile::GetLength() const {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  struct stat status;
  if (::fstat(m_fd, &status) != 0) ThrowLastError();
  // Longer files are reported as the largest 32-bit value: 5 GiB gives 4294967295, not the 1 GiB
  // that cutting off the high bits would give.
  return static_cast<uint32_t>(
      std::min<uint64_t>(static_cast<uint64_t>(status.st_size), UINT32_MAX));
}

uint32_t CFile::GetPosition() const {
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
  if (position < 0) ThrowLastError();
  return static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(position), UINT32_MAX));
}

void CFile::Flush() {
  if (!IsOpen()) return;
  // Pipes and terminals cannot be synced and need not be.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowLastError();
}

void CFile::Close() {
  if (!IsOpen()) return;
  const int fd = m_fd;
  // Forgotten before the close, so that a throw leaves the object closed and the number, which the
  // system may hand out again, is not closed twice.
  m_fd = -1;
  // The descriptor is gone even when close reports an error; retrying could close another.
  if (::close(fd) != 0 && errno != EINTR) {
    const int32_t osError = LastOsError();
    throw CFileException(CFileException::OsErrorToCause(osError), osError, m_strFileName);
  }
}

void CFile::Abort() {
  if (!IsOpen()) return;
  ::close(m_fd);
  m_fd = -1;
}

BOOL CFile::IsOpen() const { return m_fd >= 0; }

void CFile::Remove(const char* path) {
  if (::unlink(path) != 0) CFileException::ThrowOsError(LastOsError(), path);
}

void CFile::Rename(const char* oldPath, const char* newPath) {
  // Windows refuses to replace an existing file; so does this.
  if (::access(newPath, F_OK) == 0) CFileException::ThrowOsError(EEXIST, oldPath);
  if (::rename(oldPath, newPath) != 0) CFileException::ThrowOsError(LastOsError(), oldPath);
}

void CFile::Replace(const char* source, const char* target) {
  // POSIX rename puts the new file in the old one's place in one step, but only within one file
  // system, so the source has to lie on the target's.
  if (::rename(source, target) != 0) CFileException::ThrowOsError(LastOsError(), target);
}

#endif

void CFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (!IsOpen()) throw CFileException(CFileException::invalidFile, -1, m_strFileName);
  // Only writing looks at the text mode; Read hands the bytes over untranslated.
  if (!m_textMode) {
    WriteAll(buffer, count);
    return;
  }
  // Text mode: every line feed goes out as CR LF, in bounded pieces.
  const char* bytes = static_cast<const char*>(buffer);
  std::vector<char> piece;
  // A piece holds at most 8189 bytes before a step and a step adds at most two, so it peaks at
  // 8191 and the reserved space never has to grow.
  piece.reserve(8192);
  for (UINT i = 0; i < count; ++i) {
    // "a\nb" goes out as four bytes. A carriage return already in front is not looked for, so
    // "\r\n" becomes CR CR LF.
    if (bytes[i] == '\n') piece.push_back('\r');
    piece.push_back(bytes[i]);
    if (piece.size() >= 8190) {
      WriteAll(piece.data(), static_cast<UINT>(piece.size()));
      piece.clear();
    }
  }
  // Writes the remainder that never reached the limit; for short texts that is the whole output.
  if (!piece.empty()) WriteAll(piece.data(), static_cast<UINT>(piece.size()));
}

CString CFile::GetFileName() const {
  int last = -1;
  for (const char* separator = kSeparators; *separator; ++separator)
    last = std::max(last, m_strFileName.ReverseFind(*separator));
  // With no separator `last` is -1 and the whole name is returned; "/a/b.dat" has its last one at
  // 2, so "b.dat" starts at 3.
  return m_strFileName.Mid(last + 1);
}

// Has to be called straight after the failing system call, before another one replaces the error
// code.
void CFile::ThrowLastError() const { CFileException::ThrowOsError(LastOsError(), m_strFileName); }
