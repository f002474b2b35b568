#pragma once
// A buffered byte stream over a CFile, little-endian on every host. Reads past the end throw
// CArchiveException endOfFile; failures of the file come through as CFileException.
#include <cstdint>
#include <vector>

#include "platform/classlib/CFile.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/Exceptions.h"
#include "platform/common/Win32Base.h"

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1 };
  // Every call into the file system is dear on some systems, so the file is read and written
  // in blocks this large.
  static constexpr int kDefaultBufferSize = 256 * 1024;

  CArchive(CFile* file, UINT mode, int bufferSize = kDefaultBufferSize);
  // Never throws and never writes: an archive that was not closed drops its unwritten bytes.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return m_loading; }
  BOOL IsStoring() const { return !m_loading; }
  CFile* GetFile() const { return m_file; }

  // Answers the bytes read, fewer than `count` only at the end of the file.
  UINT Read(void* buffer, UINT count);
  // Reads all `count` bytes or throws endOfFile.
  void ReadExactly(void* buffer, UINT count);
  // Reads `count` bytes into a new block that grows only as the bytes arrive, so that a
  // corrupt length costs no more memory than the file holds.
  std::vector<uint8_t> ReadBytes(uint32_t count);
  void Write(const void* buffer, UINT count);

  // A count: one uint16 below 0xFFFF, else 0xFFFF and a uint32.
  void WriteCount(uint32_t count);
  uint32_t ReadCount();

  // Storing: hands the buffered bytes to the file. Loading: puts the file back at the archive's
  // position, dropping what was read ahead.
  void Flush();
  // Flushes when storing (a failure of the file throws CFileException) and detaches the file,
  // which stays open.
  void Close();
  // Detaches the file without writing anything; never throws.
  void Abort();

  CArchive& operator<<(int32_t value);
  CArchive& operator<<(uint32_t value);
  CArchive& operator<<(int16_t value);
  CArchive& operator<<(uint16_t value);
  CArchive& operator<<(uint8_t value);
  CArchive& operator<<(double value);
  CArchive& operator<<(const CString& text);
  CArchive& operator>>(int32_t& value);
  CArchive& operator>>(uint32_t& value);
  CArchive& operator>>(int16_t& value);
  CArchive& operator>>(uint16_t& value);
  CArchive& operator>>(uint8_t& value);
  CArchive& operator>>(double& value);
  CArchive& operator>>(CString& text);
#ifdef _WIN32
  // LONG and DWORD are types of their own there, 32 bits wide.
  CArchive& operator<<(long value) { return *this << static_cast<int32_t>(value); }
  CArchive& operator<<(unsigned long value) { return *this << static_cast<uint32_t>(value); }
  CArchive& operator>>(long& value);
  CArchive& operator>>(unsigned long& value);
#endif

  // Name of the file for the exceptions the archive throws.
  CString m_strFileName;

 private:
  void CheckOpen() const;
  void CheckLoading() const;
  void CheckStoring() const;
  [[noreturn]] void ThrowEndOfFile() const;
  void WriteBuffer();
  uint32_t ReadStringLength();
  uint32_t ReadUInt(int size);
  void WriteUInt(uint64_t value, int size);

  CFile* m_file;
  bool m_loading;
  std::vector<uint8_t> m_buffer;
  size_t m_current = 0;  // next byte to read or write
  size_t m_end = 0;      // end of the bytes read ahead (loading)
};
