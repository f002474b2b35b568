#pragma once
#include "platform/classlib/windows/CDC.h"

class CWnd;

// The client area of a window (the whole screen for null), released with the object.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
