/*
 * Backs a device context with a 32-bit bitmap whose memory can be read directly. The constructor
 * selects the bitmap and paints it white, and the destructor selects the previous one back before
 * deleting it.
 */
#include "tests/wine/shell/MemoryCanvas.h"

MemoryCanvas::MemoryCanvas(int width, int height) : m_width(width), m_height(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height stores the top row first, so Pixel can index with y * m_width.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  m_dc.CreateCompatibleDC(nullptr);
  m_bitmap = ::CreateDIBSection(m_dc.m_hDC, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
  m_previous = m_dc.SelectObject(m_bitmap);
  m_dc.PatBlt(0, 0, width, height, WHITENESS);
}

MemoryCanvas::~MemoryCanvas() {
  m_dc.SelectObject(m_previous);
  ::DeleteObject(m_bitmap);
}

COLORREF MemoryCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  ::GdiFlush();
  // GDI may batch drawing calls, so the flush above has to come before this direct read.
  const DWORD value = static_cast<const DWORD*>(m_bits)[y * m_width + x];
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}
