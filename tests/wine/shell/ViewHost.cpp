#include "tests/wine/shell/ViewHost.h"

#include <cstring>

#include "vellor/document/ViewHints.h"

HGLOBAL MakePicture(LONG width, LONG height, const std::vector<POINT>& ink) {
  const LONG stride = ((width * 24 + 31) / 32) * 4;
  const SIZE_T size = sizeof(BITMAPINFOHEADER) + static_cast<SIZE_T>(stride) * height;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = static_cast<BYTE*>(::GlobalLock(block));
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  std::memcpy(bytes, &header, sizeof header);
  BYTE* bits = bytes + sizeof header;
  std::memset(bits, 0xFF, static_cast<size_t>(stride) * height);
  for (const POINT& p : ink) {
    BYTE* pixel = bits + static_cast<size_t>(height - 1 - p.y) * stride + 3 * p.x;
    pixel[0] = pixel[1] = pixel[2] = 0;
  }
  ::GlobalUnlock(block);
  return block;
}

HGLOBAL MakeMonochromePicture(LONG width, LONG height) {
  const LONG stride = ((width + 31) / 32) * 4;
  const SIZE_T size = sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + static_cast<SIZE_T>(stride) * height;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  auto* bytes = static_cast<BYTE*>(::GlobalLock(block));
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 1;
  std::memcpy(bytes, &header, sizeof header);
  const RGBQUAD colours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  std::memcpy(bytes + sizeof header, colours, sizeof colours);
  ::GlobalUnlock(block);
  return block;
}

ViewHost::ViewHost() {
  m_frame = new CFrameWnd;
  m_frame->Create("view host", WS_OVERLAPPEDWINDOW);
}

ViewHost::~ViewHost() {
  // The views go with the frame, and leave the document.
  m_frame->DestroyWindow();
}

void ViewHost::SetPicture(HGLOBAL dib) {
  if (m_document.m_dib) ::GlobalFree(m_document.m_dib);
  m_document.m_dib = dib;
  m_document.PrepareBitmap();
  m_document.UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
}
