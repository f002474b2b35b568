/*
 * Turns what a window or a view object paints into plain arrays of 0xRRGGBB pixels that tests can
 * compare. Each capture draws into a MemoryBitmap of the wanted size and copies its memory out
 * with Read. CaptureClient forces a repaint and then goes through CopyClient, which takes the
 * window as it stands.
 */
#include "PixelCapture.h"

#include <cstring>

namespace {

// A 32-bit top-down bitmap selected into a memory context.
class MemoryBitmap {
 public:
  MemoryBitmap(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the top row come first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_previous = ::SelectObject(m_dc, m_bitmap);
  }
  ~MemoryBitmap() {
    ::SelectObject(m_dc, m_previous);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
  }
  HDC Dc() const { return m_dc; }
  // GDI may batch drawing calls, so they are flushed before the memory is read directly. Rows of
  // 32-bit pixels need no padding, which lets one copy take the whole picture.
  Pixels Read() const {
    ::GdiFlush();
    Pixels pixels;
    pixels.width = m_width;
    pixels.height = m_height;
    pixels.data.resize(static_cast<size_t>(m_width) * m_height);
    std::memcpy(pixels.data.data(), m_bits, pixels.data.size() * 4);
    // Drops the unused high byte, which GDI does not keep at a fixed value and which would spoil
    // comparisons.
    for (uint32_t& pixel : pixels.data) pixel &= 0xFFFFFF;
    return pixels;
  }

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  // Selected back before m_bitmap is deleted, because a bitmap cannot be deleted while a context
  // holds it.
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
};

}  // namespace

Pixels CaptureClient(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return CopyClient(window);
}

Pixels CopyClient(HWND window) {
  RECT client = {};
  ::GetClientRect(window, &client);
  MemoryBitmap bitmap(client.right, client.bottom);
  HDC dc = ::GetDC(window);
  ::BitBlt(bitmap.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ::ReleaseDC(window, dc);
  return bitmap.Read();
}

Pixels DrawIntoBitmap(IViewObject* view, int width, int height, HRESULT* result) {
  MemoryBitmap bitmap(width, height);
  const RECTL bounds = {0, 0, width, height};
  const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, bitmap.Dc(),
                                &bounds, nullptr, nullptr, 0);
  // The pixels are returned even when Draw fails, so callers that care pass `result`.
  if (result) *result = hr;
  return bitmap.Read();
}

Pixels DrawReferenceText(const char* text, int width, int height, RECT box) {
  MemoryBitmap bitmap(width, height);
  RECT all = {0, 0, width, height};
  ::FillRect(bitmap.Dc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::DrawTextA(bitmap.Dc(), text, -1, &box, DT_VCENTER);
  return bitmap.Read();
}

int DisplayRowHeight() {
  HDC dc = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(dc, &metrics);
  ::DeleteDC(dc);
  return metrics.tmHeight + metrics.tmExternalLeading + 6;
}
