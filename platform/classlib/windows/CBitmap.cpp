/*
 * Creates or loads a GDI bitmap and hands the handle straight to Attach, whose result is the
 * answer, so a failed creation reaches Attach as null.
 */
#include "platform/classlib/windows/CBitmap.h"

#include "platform/classlib/windows/CDC.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::LoadBitmap(UINT resourceId) {
  return Attach(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId)));
}

SIZE CBitmap::GetSize() const {
  BITMAP info = {};
  // GetObject returns 0 for a handle it cannot describe, which gives the same 0 × 0 as having no
  // bitmap.
  if (!m_hObject || !::GetObjectA(m_hObject, sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}
