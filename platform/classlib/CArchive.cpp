/*
 * Moves values between memory and a file through one buffer, in the direction fixed at
 * construction. The typed operators turn values into little-endian bytes and go through Read or
 * Write, which serve small requests from the buffer and take large ones directly to the file.
 * Stored bytes may wait in the buffer, so a storing archive needs Close, or Flush, before it is
 * destroyed. Strings and counts carry a length prefix that grows by escape values, and data of a
 * claimed length is read piece by piece.
 */
#include "platform/classlib/CArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Blocks of claimed length are read in pieces of this size, so memory follows the bytes that
// really arrive.
constexpr uint32_t kReadPiece = 64 * 1024;

// Escape values, not lengths. 0xFF in the first byte says a uint16 follows; there 0xFFFF says a
// uint32 follows, and 0xFFFE announces UTF-16 text with another prefix. Plain lengths therefore
// end at 254 in one byte and at 65533 in two.
constexpr uint8_t kStringLong = 0xFF;
constexpr uint16_t kStringHuge = 0xFFFF;
constexpr uint16_t kStringWide = 0xFFFE;
constexpr uint16_t kCountLong = 0xFFFF;

// Runs the operation and turns the standard library's allocation failures into CMemoryException;
// other exceptions pass through unchanged.
template <class Operation>
void Allocating(Operation operation) {
  try {
    operation();
  } catch (const std::bad_alloc&) {
    throw CMemoryException();
  } catch (const std::length_error&) {
    throw CMemoryException();
  }
}

// UTF-16 code units to the ANSI code page.
CString NarrowFromWide(const std::vector<uint16_t>& units) {
  if (units.empty()) return CString();
#ifdef _WIN32
  static_assert(sizeof(wchar_t) == sizeof(uint16_t), "UTF-16 wchar_t");
  std::vector<wchar_t> wide(units.begin(), units.end());
  const int unitCount = static_cast<int>(wide.size());
  // The first call only measures. The unit count is given explicitly, so the length includes no
  // added terminator. A failed conversion yields an empty string.
  const int length =
      ::WideCharToMultiByte(CP_ACP, 0, wide.data(), unitCount, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return CString();
  CString text;
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), unitCount, text.GetBuffer(length), length, nullptr,
                        nullptr);
  text.ReleaseBuffer(length);
  return text;
#else
  // The host has no code page: Latin-1 passes, everything else becomes '?'.
  CString text;
  char* out = text.GetBuffer(static_cast<int>(units.size()));
  for (size_t i = 0; i < units.size(); ++i)
    out[i] = units[i] < 0x100 ? static_cast<char>(units[i]) : '?';
  text.ReleaseBuffer(static_cast<int>(units.size()));
  return text;
#endif
}

}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file), m_loading((mode & load) != 0) {
  AfxCheckUsage(file != nullptr, "CArchive without a file");
  m_strFileName = file->GetFilePath();
  // The lower bound matters for a negative size, which as a size_t would ask for an enormous
  // block.
  Allocating([&] { m_buffer.resize(static_cast<size_t>(std::max(bufferSize, 1))); });
}

CArchive::~CArchive() = default;

// A null m_file is the closed state left by Abort, so using the archive after Close throws.
void CArchive::CheckOpen() const {
  if (!m_file) throw CArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::CheckLoading() const {
  CheckOpen();
  // The cause names what the archive is, not what was tried: loading from a storing archive gives
  // writeOnly.
  if (!m_loading) throw CArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::CheckStoring() const {
  CheckOpen();
  if (m_loading) throw CArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::ThrowEndOfFile() const {
  throw CArchiveException(CArchiveException::endOfFile, m_strFileName);
}

UINT CArchive::Read(void* buffer, UINT count) {
  CheckLoading();
  uint8_t* out = static_cast<uint8_t*>(buffer);
  UINT done = 0;
  while (done < count) {
    // The file is touched only once the buffered bytes are used up, which keeps the order. With a
    // 10-byte buffer holding 4 unread bytes, a request for 20 copies those 4, then reads the other
    // 16 directly.
    if (m_current == m_end) {
      const UINT wanted = count - done;
      // Large reads go straight to the caller's memory.
      if (wanted >= m_buffer.size()) {
        done += m_file->Read(out + done, wanted);
        break;
      }
      m_current = 0;
      m_end = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
      if (m_end == 0) break;
    }
    const size_t piece = std::min<size_t>(count - done, m_end - m_current);
    std::memcpy(out + done, m_buffer.data() + m_current, piece);
    m_current += piece;
    done += static_cast<UINT>(piece);
  }
  return done;
}

void CArchive::ReadExactly(void* buffer, UINT count) {
  if (Read(buffer, count) != count) ThrowEndOfFile();
}

std::vector<uint8_t> CArchive::ReadBytes(uint32_t count) {
  std::vector<uint8_t> bytes;
  while (bytes.size() < count) {
    const size_t had = bytes.size();
    // 150000 bytes arrive as 65536, 65536 and 18928. If the file ends within the first piece, only
    // that piece was allocated, whatever the claimed count.
    const uint32_t piece = std::min<uint32_t>(kReadPiece, count - static_cast<uint32_t>(had));
    Allocating([&] { bytes.resize(had + piece); });
    ReadExactly(bytes.data() + had, piece);
  }
  return bytes;
}

void CArchive::Write(const void* buffer, UINT count) {
  CheckStoring();
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  // With a 10-byte buffer holding 8, a write of 2 just fills it, a write of 3 sends the 8 and
  // buffers the 3, and a write of 10 sends the 8 and then goes directly to the file.
  if (count <= m_buffer.size() - m_current) {
    // memcpy may not be given a null pointer even for no bytes, and an empty write may pass one.
    if (count) std::memcpy(m_buffer.data() + m_current, in, count);
    m_current += count;
    return;
  }
  // Earlier bytes must reach the file before the new ones.
  WriteBuffer();
  if (count >= m_buffer.size()) {
    m_file->Write(in, count);
  } else {
    std::memcpy(m_buffer.data(), in, count);
    m_current = count;
  }
}

void CArchive::WriteBuffer() {
  if (m_current == 0) return;
  const UINT pending = static_cast<UINT>(m_current);
  // Cleared before the write, so that bytes whose write throws are not sent again by a later
  // flush.
  m_current = 0;
  m_file->Write(m_buffer.data(), pending);
}

void CArchive::Flush() {
  CheckOpen();
  if (m_loading) {
    // The file stands past the archive's position by the unread bytes: after 100 read ahead and 30
    // consumed, it moves back 70.
    const size_t readAhead = m_end - m_current;
    m_current = m_end = 0;
    if (readAhead) m_file->Seek(-static_cast<int32_t>(readAhead), CFile::current);
  } else {
    WriteBuffer();
  }
}

void CArchive::Close() {
  if (!m_file) return;
  if (!m_loading) {
    try {
      WriteBuffer();
    } catch (...) {
      // The archive is detached even when the last write fails, so a second Close does nothing.
      Abort();
      throw;
    }
  }
  Abort();
}

void CArchive::Abort() {
  m_file = nullptr;
  m_current = m_end = 0;
}

// Takes 1 to 8 bytes. Shifting makes the order independent of the host: 0x1234 in two bytes is 34
// 12.
void CArchive::WriteUInt(uint64_t value, int size) {
  uint8_t bytes[8];
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  Write(bytes, static_cast<UINT>(size));
}

// At most 4 bytes, the size of the local array; the double operator assembles its 8 itself.
uint32_t CArchive::ReadUInt(int size) {
  uint8_t bytes[4];
  ReadExactly(bytes, static_cast<UINT>(size));
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

CArchive& CArchive::operator<<(int32_t value) {
  WriteUInt(static_cast<uint32_t>(value), 4);
  return *this;
}

CArchive& CArchive::operator<<(uint32_t value) {
  WriteUInt(value, 4);
  return *this;
}

CArchive& CArchive::operator<<(int16_t value) {
  WriteUInt(static_cast<uint16_t>(value), 2);
  return *this;
}

CArchive& CArchive::operator<<(uint16_t value) {
  WriteUInt(value, 2);
  return *this;
}

CArchive& CArchive::operator<<(uint8_t value) {
  WriteUInt(value, 1);
  return *this;
}

CArchive& CArchive::operator<<(double value) {
  static_assert(sizeof(double) == 8, "IEEE 754 binary64");
  uint64_t bits = 0;
  // Copies the bit pattern, with no numeric conversion.
  std::memcpy(&bits, &value, sizeof(bits));
  WriteUInt(bits, 8);
  return *this;
}

CArchive& CArchive::operator<<(const CString& text) {
  const uint32_t length = static_cast<uint32_t>(text.GetLength());
  // 254 is written as FE, 255 as FF FF 00. 65534 needs the longest form, FF FF FF FE FF 00 00,
  // because as a uint16 it would read back as the wide marker.
  if (length < kStringLong) {
    *this << static_cast<uint8_t>(length);
  } else if (length < kStringWide) {
    *this << kStringLong << static_cast<uint16_t>(length);
  } else {
    *this << kStringLong << kStringHuge << length;
  }
  Write(text.GetString(), length);
  return *this;
}

CArchive& CArchive::operator>>(int32_t& value) {
  value = static_cast<int32_t>(ReadUInt(4));
  return *this;
}

CArchive& CArchive::operator>>(uint32_t& value) {
  value = ReadUInt(4);
  return *this;
}

CArchive& CArchive::operator>>(int16_t& value) {
  value = static_cast<int16_t>(ReadUInt(2));
  return *this;
}

CArchive& CArchive::operator>>(uint16_t& value) {
  value = static_cast<uint16_t>(ReadUInt(2));
  return *this;
}

CArchive& CArchive::operator>>(uint8_t& value) {
  value = static_cast<uint8_t>(ReadUInt(1));
  return *this;
}

CArchive& CArchive::operator>>(double& value) {
  uint8_t bytes[8];
  ReadExactly(bytes, sizeof(bytes));
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
  std::memcpy(&value, &bits, sizeof(value));
  return *this;
}

#ifdef _WIN32
CArchive& CArchive::operator>>(long& value) {
  value = static_cast<int32_t>(ReadUInt(4));
  return *this;
}

CArchive& CArchive::operator>>(unsigned long& value) {
  value = ReadUInt(4);
  return *this;
}
#endif

// The second prefix of a wide string: one of the three plain forms.
uint32_t CArchive::ReadStringLength() {
  const uint8_t shortLength = static_cast<uint8_t>(ReadUInt(1));
  if (shortLength < kStringLong) return shortLength;
  const uint16_t mediumLength = static_cast<uint16_t>(ReadUInt(2));
  // A wide marker inside a wide prefix is corrupt; unchecked, it would fall through to the uint32
  // form.
  if (mediumLength == kStringWide)
    throw CArchiveException(CArchiveException::badIndex, m_strFileName);
  if (mediumLength < kStringWide) return mediumLength;
  return ReadUInt(4);
}

CArchive& CArchive::operator>>(CString& text) {
  // The first prefix may announce UTF-16 text, which has a prefix of its own.
  bool wide = false;
  uint32_t length = static_cast<uint8_t>(ReadUInt(1));
  if (length == kStringLong) {
    const uint16_t mediumLength = static_cast<uint16_t>(ReadUInt(2));
    // FF FE FF 03 announces three UTF-16 units, so 6 bytes of text follow.
    if (mediumLength == kStringWide) {
      wide = true;
      length = ReadStringLength();
    } else {
      length = mediumLength == kStringHuge ? ReadUInt(4) : mediumLength;
    }
  }

  if (!wide) {
    // Built apart from `text`, which keeps its old value if the read throws.
    CString result;
    uint32_t done = 0;
    while (done < length) {
      const uint32_t piece = std::min(kReadPiece, length - done);
      // Only reached when that much text really arrived.
      if (done + static_cast<uint64_t>(piece) > INT32_MAX) throw CMemoryException();
      char* out = nullptr;
      Allocating([&] { out = result.GetBuffer(static_cast<int>(done + piece)); });
      ReadExactly(out + done, piece);
      done += piece;
      // Sets the length in each round, so that the pieces read so far count as text when the next
      // GetBuffer enlarges the block.
      result.ReleaseBuffer(static_cast<int>(done));
    }
    text = std::move(result);
    return *this;
  }

  std::vector<uint16_t> units;
  uint8_t bytes[2 * 1024];
  uint32_t done = 0;
  while (done < length) {
    // Counts code units of two bytes, at most 1024 a round: 2500 units arrive as 1024, 1024 and
    // 452.
    const uint32_t piece = std::min<uint32_t>(sizeof(bytes) / 2, length - done);
    ReadExactly(bytes, piece * 2);
    Allocating([&] {
      for (uint32_t i = 0; i < piece; ++i)
        units.push_back(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    });
    done += piece;
  }
  Allocating([&] { text = NarrowFromWide(units); });
  return *this;
}

// 65534 is written as FE FF and 65535 as FF FF FF FF 00 00. Unlike in string prefixes, 0xFFFE is
// an ordinary value here.
void CArchive::WriteCount(uint32_t count) {
  if (count < kCountLong) {
    *this << static_cast<uint16_t>(count);
  } else {
    *this << kCountLong << count;
  }
}

uint32_t CArchive::ReadCount() {
  const uint16_t shortCount = static_cast<uint16_t>(ReadUInt(2));
  return shortCount == kCountLong ? ReadUInt(4) : shortCount;
}
