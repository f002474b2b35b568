#pragma once
#include "platform/classlib/windows/CWnd.h"

class CControlBar;
class CFrameWnd;

// The small window of its own that a control bar floats in once dragged off its frame: owned by
// the frame, captioned, the bar filling it. A dynamic bar takes the shape that fits the width
// the window is given; its close box hides the bar as View, Toolbar does; moved by its caption
// and let go over the frame's client area, it docks the bar on the nearest side again.
class CFloatingBarWnd : public CWnd {
 public:
  CFloatingBarWnd(CFrameWnd* frame, CControlBar* bar) : m_pFrame(frame), m_pBar(bar) {}
  // The window with its top left corner at `screen`, holding the bar.
  BOOL Create(POINT screen);
  // Resizes the window around the bar's shape for a client width of `width`.
  void FitToBar(LONG width);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void PostNcDestroy() override { delete this; }

 private:
  // The window size that holds the bar laid out for a client width.
  SIZE WindowSizeFor(LONG width) const;

  CFrameWnd* m_pFrame;
  CControlBar* m_pBar;
  BOOL m_bMoved = FALSE;
};
