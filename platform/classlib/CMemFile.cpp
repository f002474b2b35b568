/*
 * Implements a file over a byte vector and a 32-bit position that reads, writes and seeks share.
 * Reading and writing move the position on by the bytes handled, while seeking may put it past the
 * end without growing the vector. Only a later write fills that gap.
 */
#include "platform/classlib/CMemFile.h"

#include <algorithm>
#include <cstring>
#include <new>

CMemFile::CMemFile(UINT growBytes) : m_growable(true) { (void)growBytes; }

CMemFile::CMemFile(const void* data, UINT size, UINT growBytes)
    : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size),
      m_growable(growBytes != 0) {}

BOOL CMemFile::Open(const char* path, UINT, CFileException* error) {
  // A memory file has no path to open.
  if (error) *error = CFileException(CFileException::genericException, -1, path);
  return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  // The position may lie beyond the end after a seek; without this test the subtraction below
  // would wrap.
  if (m_position >= m_bytes.size()) return 0;
  const UINT done = static_cast<UINT>(std::min<size_t>(count, m_bytes.size() - m_position));
  std::memcpy(buffer, m_bytes.data() + m_position, done);
  m_position += done;
  return done;
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  // Added in 64 bits, since the sum could wrap in 32.
  const uint64_t endPosition = static_cast<uint64_t>(m_position) + count;
  if (endPosition > UINT32_MAX) throw CFileException(CFileException::diskFull, -1, m_strFileName);
  if (endPosition > m_bytes.size()) {
    if (!m_growable) throw CFileException(CFileException::diskFull, -1, m_strFileName);
    try {
      // New bytes are zero: writing 2 bytes at position 10 of a 4-byte file makes 12, with bytes 4
      // to 9 zero.
      m_bytes.resize(static_cast<size_t>(endPosition));
    } catch (const std::bad_alloc&) {
      throw CMemoryException();
    }
  }
  std::memcpy(m_bytes.data() + m_position, buffer, count);
  m_position = static_cast<uint32_t>(endPosition);
}

uint32_t CMemFile::Seek(int32_t offset, UINT from) {
  int64_t base = 0;
  // Any other origin counts from the start. With 10 bytes, offset -4 from the end gives 6.
  if (from == current)
    base = m_position;
  else if (from == end)
    base = static_cast<int64_t>(m_bytes.size());
  const int64_t position = base + offset;
  if (position < 0 || position > UINT32_MAX)
    throw CFileException(CFileException::badSeek, -1, m_strFileName);
  m_position = static_cast<uint32_t>(position);
  return m_position;
}

uint32_t CMemFile::GetLength() const { return static_cast<uint32_t>(m_bytes.size()); }

uint32_t CMemFile::GetPosition() const { return m_position; }

void CMemFile::Close() { m_position = 0; }

void CMemFile::Abort() { m_position = 0; }
