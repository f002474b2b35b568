#pragma once
// A memory bitmap, white at start, drawn on through the program's device-context class.
#include <windows.h>

#include "platform/classlib/windows/CDC.h"
#include "tests/support/MemoryBitmap.h"

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height) : m_bitmap(width, height, true) {
    m_dc.Attach(m_bitmap.Dc());
  }
  ~MemoryCanvas() { m_dc.Detach(); }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  CDC& dc() { return m_dc; }
  COLORREF Pixel(int x, int y) const { return m_bitmap.Pixel(x, y); }

 private:
  MemoryBitmap m_bitmap;
  CDC m_dc;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
