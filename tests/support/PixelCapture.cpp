/*
 * Turns what a window shows, a view object draws or GDI writes as text into plain pixel arrays
 * that tests can compare. Each capture goes through a temporary MemoryBitmap, and Read copies the
 * pixels out before that bitmap is destroyed.
 */
#include "tests/support/PixelCapture.h"

#include "tests/support/MemoryBitmap.h"

namespace {

Pixels Read(const MemoryBitmap& bitmap) {
  Pixels pixels;
  pixels.width = bitmap.Width();
  pixels.height = bitmap.Height();
  const uint32_t* bits = bitmap.Bits();
  pixels.data.assign(bits, bits + static_cast<size_t>(pixels.width) * pixels.height);
  // The top byte is undefined, so it is cleared to keep equal colours comparing equal.
  for (uint32_t& pixel : pixels.data) pixel &= 0xFFFFFF;
  return pixels;
}

}  // namespace

// Repaints the window and its children before copying, whereas CopyClient takes what is already on
// screen.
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
  return Read(bitmap);
}

Pixels DrawIntoBitmap(IViewObject* view, int width, int height, HRESULT* result) {
  MemoryBitmap bitmap(width, height);
  const RECTL bounds = {0, 0, width, height};
  const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, bitmap.Dc(),
                                &bounds, nullptr, nullptr, 0);
  // The caller may pass null for `result`; the pixels are returned even when Draw fails.
  if (result) *result = hr;
  return Read(bitmap);
}

Pixels DrawReferenceText(const char* text, int width, int height, RECT box) {
  MemoryBitmap bitmap(width, height);
  RECT all = {0, 0, width, height};
  ::FillRect(bitmap.Dc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::DrawTextA(bitmap.Dc(), text, -1, &box, DT_VCENTER);
  return Read(bitmap);
}

int DisplayRowHeight() {
  HDC dc = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRICA metrics = {};
  ::GetTextMetricsA(dc, &metrics);
  ::DeleteDC(dc);
  // A font 13 high without external leading gives 19.
  return metrics.tmHeight + metrics.tmExternalLeading + 6;
}
