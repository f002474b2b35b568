#pragma once
#include "platform/classlib/windows/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
 public:
  // In the format of `dc`'s device; a memory context's format is one bit per pixel until a
  // bitmap of another format is selected into it.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL LoadBitmap(UINT resourceId);
  // Width and height in pixels; 0 × 0 without a bitmap.
  SIZE GetSize() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
