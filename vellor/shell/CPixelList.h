#pragma once
// The hint object of the erase-mask hints: the picture pixels that were marked or cleared.
#include <vector>

#include "platform/classlib/CObject.h"
#include "platform/common/Win32Base.h"

class CPixelList : public CObject {
 public:
  std::vector<POINT> m_pixels;
};
