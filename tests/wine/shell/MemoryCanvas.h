#pragma once
// A memory context with a 32-bit bitmap of its own, white at start, whose pixels a test reads.
#include <windows.h>

#include "platform/classlib/windows/CDC.h"

class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height);
  ~MemoryCanvas();
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  CDC& dc() { return m_dc; }
  COLORREF Pixel(int x, int y) const;

 private:
  CDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
  int m_width;
  int m_height;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
