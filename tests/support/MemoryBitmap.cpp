/*
 * Owns a memory context and the 32-bit bitmap selected into it, and gives tests direct access to
 * the pixels. Rgb and Pixel read through Bits, which flushes pending GDI drawing first.
 */
#include "tests/support/MemoryBitmap.h"

MemoryBitmap::MemoryBitmap(int width, int height, bool white) : m_width(width), m_height(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top one, which the indexing in Rgb relies on.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  m_dc = ::CreateCompatibleDC(nullptr);
  m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
  m_previous = ::SelectObject(m_dc, m_bitmap);
  if (white) ::PatBlt(m_dc, 0, 0, width, height, WHITENESS);
}

MemoryBitmap::~MemoryBitmap() {
  ::SelectObject(m_dc, m_previous);
  ::DeleteObject(m_bitmap);
  ::DeleteDC(m_dc);
}

const uint32_t* MemoryBitmap::Bits() const {
  ::GdiFlush();
  return static_cast<const uint32_t*>(m_bits);
}

uint32_t MemoryBitmap::Rgb(int x, int y) const {
  if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0xFFFFFFFF;
  return Bits()[static_cast<size_t>(y) * m_width + x] & 0xFFFFFF;
}

COLORREF MemoryBitmap::Pixel(int x, int y) const {
  const uint32_t value = Rgb(x, y);
  // No real pixel equals this marker, because Rgb clears the top byte.
  if (value == 0xFFFFFFFF) return CLR_INVALID;
  // COLORREF keeps red in the low byte, so 0x112233 becomes 0x332211.
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}
