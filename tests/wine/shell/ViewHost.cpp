/*
 * Builds packed bitmaps in global memory and shows them through a document whose views are
 * children of one frame window. A handle made here passes to the document with SetPicture, which
 * frees it when the next picture arrives, so the caller must not free it after that.
 */
#include "tests/wine/shell/ViewHost.h"

#include <cstring>

#include "tests/support/TestDib.h"
#include "vellor/document/ViewHints.h"

namespace {

HGLOBAL GlobalOf(const std::vector<BYTE>& bytes) {
  // A movable block is known by its handle, so it has to be locked to get an address for the copy.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
  ::GlobalUnlock(block);
  return block;
}

}  // namespace

HGLOBAL MakePicture(LONG width, LONG height, const std::vector<POINT>& ink) {
  TestDib picture;
  picture.width = width;
  picture.height = height;
  picture.bitCount = 24;
  picture.bits.assign(picture.Stride() * picture.Rows(), 0xFF);
  for (const POINT& p : ink) picture.SetColor(p.x, p.y, 0, 0, 0);
  return GlobalOf(picture.Bytes());
}

HGLOBAL MakeMonochromePicture(LONG width, LONG height) {
  TestDib picture;
  picture.width = width;
  picture.height = height;
  picture.bitCount = 1;
  picture.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  picture.ZeroBits();
  return GlobalOf(picture.Bytes());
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
  // The bitmap is prepared before the views are told, since they may draw from it as soon as the
  // hint reaches them.
  m_document.PrepareBitmap();
  m_document.UpdateAllViews(nullptr, HINT_NEW_PICTURE, nullptr);
}
