#pragma once
// Pixels of a window's client area, or of what a control draws into a memory bitmap, as
// 0x00RRGGBB values, for the painting tests.
#include <windows.h>
#include <ocidl.h>

#include <cstdint>
#include <vector>

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;  // top row first

  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Pixels& other) const {
    return width == other.width && height == other.height && data == other.data;
  }
};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGridGrey = 0x787878;  // RGB(120, 120, 120)
constexpr uint32_t kLightGrey = 0xC0C0C0;

// Paints the window now and copies its client area.
Pixels CaptureClient(HWND window);
// Copies the client area as it is, without painting first.
Pixels CopyClient(HWND window);
// What IViewObject::Draw puts into a fresh width × height bitmap with bounds at (0, 0).
Pixels DrawIntoBitmap(IViewObject* view, int width, int height, HRESULT* result = nullptr);
// Text drawn as the grid draws a number, into a white bitmap, for comparing glyphs.
Pixels DrawReferenceText(const char* text, int width, int height, RECT box);
// The display's row height: the default font's height and external leading, plus 6.
int DisplayRowHeight();
