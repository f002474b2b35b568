#pragma once
#include "platform/classlib/windows/CDC.h"

class CWnd;

// The context of one WM_PAINT: BeginPaint with the object, EndPaint when it goes.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps = {};

 private:
  HWND m_hWnd;
};
