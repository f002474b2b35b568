/*
 * Copies a rectangle of the screen into a bitmap, reads it back as 24-bit rows and writes them
 * behind the two BMP headers. The other functions only work out a rectangle or a path and end in
 * SaveScreenArea. The artifact functions do nothing without a folder and drop the result of the
 * save.
 */
#include "tests/support/Screenshot.h"

#include <windows.h>

#include <fstream>
#include <vector>

#include "tests/support/ModulePaths.h"

bool SaveScreenshot(const std::string& path) {
  const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  return SaveScreenArea(path, screen);
}

bool SaveScreenArea(const std::string& path, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return false;

  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A positive height asks GetDIBits for the bottom row first, and the same header then describes
  // that order in the file.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);

  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ::SelectObject(memory, previous);
  // GetDIBits requires that the bitmap is not selected into a device context, hence the restored
  // previous object just before.
  const int rows = ::GetDIBits(memory, bitmap, 0, height, pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  if (rows != height) return false;

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size()));
  return out.good();
}

void SaveArtifactScreenshot(const char* name) {
  const std::string folder = WindowsPathFromEnvironment("VELLOR_ARTIFACTS");
  if (folder.empty()) return;
  SaveScreenshot(folder + "\\" + name + ".bmp");
}

void SaveArtifactWindowShot(const char* name, HWND window, HWND also) {
  const std::string folder = WindowsPathFromEnvironment("VELLOR_ARTIFACTS");
  if (folder.empty()) return;
  RECT area = {};
  ::GetWindowRect(window, &area);
  RECT other = {};
  // Without a second window, or when its rectangle can't be read, the area stays that of the
  // first.
  if (also && ::GetWindowRect(also, &other)) ::UnionRect(&area, &area, &other);
  SaveScreenArea(folder + "\\" + name + ".bmp", area);
}
