#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"

class CBitmap;
class CBrush;
class CGdiObject;
class CPalette;
class CPen;

// A device context. One made with CreateCompatibleDC, CreateIC or CreateDC is deleted with the
// object; one that was attached belongs to whoever attached it.
class CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  BOOL Attach(HDC dc);
  HDC Detach();

  // A memory context compatible with `dc` (the screen when null).
  BOOL CreateCompatibleDC(CDC* dc);
  // An information context, such as the display's ("DISPLAY"), for reading device capabilities.
  BOOL CreateIC(const char* driver, const char* device = nullptr, const char* output = nullptr);
  BOOL DeleteDC();

  // Each answers the object it replaced, to be selected back before the context goes.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  HGDIOBJ SelectObject(CGdiObject* object);
  HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }
  HPALETTE SelectPalette(CPalette* palette, BOOL forceBackground);
  HPALETTE SelectPalette(HPALETTE palette, BOOL forceBackground) {
    return ::SelectPalette(m_hDC, palette, forceBackground);
  }
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }

  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

  POINT GetViewportOrg() const;
  POINT SetViewportOrg(int x, int y);
  void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }

  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
              DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource,
                    rop);
  }
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
  }
  void FillRect(const RECT& rect, HBRUSH brush) { ::FillRect(m_hDC, &rect, brush); }
  void FillSolidRect(const RECT& rect, COLORREF color);
  BOOL Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
  }
  BOOL Ellipse(int left, int top, int right, int bottom) {
    return ::Ellipse(m_hDC, left, top, right, bottom);
  }
  POINT MoveTo(int x, int y);
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL TextOut(int x, int y, const char* text, int length) {
    return ::TextOutA(m_hDC, x, y, text, length);
  }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  HDC m_hDC = nullptr;

 private:
  BOOL m_bOwned = FALSE;
};
