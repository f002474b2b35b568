#pragma once
// A 32-bit top-down bitmap selected into a memory context of its own, whose pixels a test
// reads: what a window shows copied into it, or what a drawing routine draws into it.
#include <windows.h>

#include <cstdint>

class MemoryBitmap {
 public:
  // Black at start, as a new bitmap is, unless `white`.
  MemoryBitmap(int width, int height, bool white = false);
  ~MemoryBitmap();
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC Dc() const { return m_dc; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Every pixel, top row first, after the drawing is done; the top byte is undefined.
  const uint32_t* Bits() const;
  // The pixel as 0x00RRGGBB; 0xFFFFFFFF outside the bitmap.
  uint32_t Rgb(int x, int y) const;
  // The same as a COLORREF; CLR_INVALID outside the bitmap.
  COLORREF Pixel(int x, int y) const;

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
};
