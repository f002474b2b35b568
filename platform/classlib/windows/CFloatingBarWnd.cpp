#include "platform/classlib/windows/CFloatingBarWnd.h"

#include <climits>

#include "platform/classlib/windows/CControlBar.h"
#include "platform/classlib/windows/CFrameWnd.h"

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

}  // namespace

BOOL CFloatingBarWnd::Create(POINT screen) {
  const char* className = RegisterOwnWindowClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const CString title = m_pBar->GetWindowText();
  const SIZE size = WindowSizeFor(m_pBar->CalcDynamicLayout(LONG_MAX).cx);
  return CreateEx(kExStyle, className, title, kStyle, screen.x, screen.y, size.cx, size.cy,
                  m_pFrame->m_hWnd, nullptr);
}

SIZE CFloatingBarWnd::WindowSizeFor(LONG width) const {
  const SIZE bar = m_pBar->CalcDynamicLayout(width);
  RECT frame = {0, 0, bar.cx, bar.cy};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void CFloatingBarWnd::FitToBar(LONG width) {
  const SIZE size = WindowSizeFor(width);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFloatingBarWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_WINDOWPOSCHANGING: {
      // Whoever sizes the window, the user by its border or a program, it keeps the bar's shape
      // for the width asked for.
      auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
      if (position->flags & SWP_NOSIZE) break;
      RECT border = {0, 0, 0, 0};
      ::AdjustWindowRectEx(&border, kStyle, FALSE, kExStyle);
      const SIZE size = WindowSizeFor(position->cx - (border.right - border.left));
      position->cx = size.cx;
      position->cy = size.cy;
      break;
    }
    case WM_SIZE: {
      RECT client = {};
      GetClientRect(&client);
      m_pBar->MoveWindow(client);
      // The buttons may have moved to other rows: none of the old picture may stay.
      m_pBar->Invalidate();
      result = 0;
      return TRUE;
    }
    case WM_MOUSEACTIVATE:
      // The frame stays the active window, so that its keys keep working after a click on a
      // button.
      result = MA_NOACTIVATE;
      return TRUE;
    case WM_CLOSE:
      m_pFrame->ShowControlBar(m_pBar, FALSE);
      result = 0;
      return TRUE;
    case WM_ENTERSIZEMOVE:
      m_bMoved = FALSE;
      break;
    case WM_MOVING:
      m_bMoved = TRUE;
      break;
    case WM_EXITSIZEMOVE: {
      if (!m_bMoved) break;
      POINT cursor = {};
      ::GetCursorPos(&cursor);
      // Docking destroys this window: nothing of it is used afterwards.
      if (m_pFrame->IsOverClientArea(cursor)) {
        const DWORD side = m_pFrame->DockSideNearest(cursor, m_pBar->GetDockingSides());
        if (side) m_pFrame->DockControlBar(m_pBar, side);
      }
      result = 0;
      return TRUE;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
      // The bar's commands and notices are the frame's, wherever the bar is.
      result = m_pFrame->SendMessage(message, wParam, lParam);
      return TRUE;
    default:
      break;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}
