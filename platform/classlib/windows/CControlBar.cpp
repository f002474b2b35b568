/*
 * Handles dragging a bar by the mouse: a press on a free point captures the mouse, moves only keep
 * the cursor, and the release decides whether the frame docks or floats the bar. The bar itself
 * stays in place until then.
 */
#include "platform/classlib/windows/CControlBar.h"

#include <windowsx.h>

#include "platform/classlib/windows/CFloatingBarWnd.h"
#include "platform/classlib/windows/CFrameWnd.h"

void CControlBar::SetDockSide(DWORD side) {
  m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (side & CBRS_ALIGN_ANY);
}

void CControlBar::BeginDrag() {
  m_bDragging = TRUE;
  ::SetCapture(m_hWnd);
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
}

BOOL CControlBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A bar that may not dock, or a press on one of its items, leaves the message to CWnd.
      if (!m_dockSides || !IsDragPoint(point)) break;
      m_dragStart = point;
      BeginDrag();
      result = 0;
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (!m_bDragging) break;
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
      result = 0;
      return TRUE;
    case WM_LBUTTONUP: {
      if (!m_bDragging) break;
      m_bDragging = FALSE;
      ::ReleaseCapture();
      POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(&point);
      if (CFrameWnd* frame = GetParentFrame()) {
        if (frame->IsOverClientArea(point)) {
          const DWORD side = frame->DockSideNearest(point, m_dockSides);
          // A docked bar let go nearest its present side is left alone; a floating one docks even
          // when its side bits already match.
          if (side && (IsFloating() || side != GetDockSide())) frame->DockControlBar(this, side);
        } else if (CFloatingBarWnd* floating = GetFloatingWnd()) {
          // Afloat already: its window moves as far as the mouse did.
          POINT start = m_dragStart;
          // The press point can still be converted now because the bar has not moved during the
          // drag.
          ClientToScreen(&start);
          RECT window = {};
          floating->GetWindowRect(&window);
          // With the window at (300, 200), a press at (10, 5) and a release at (40, 25) in client
          // coordinates, it goes to (330, 220).
          frame->FloatControlBar(this, POINT{window.left + point.x - start.x,
                                             window.top + point.y - start.y});
        } else {
          // Taking off the press offset keeps the bar's grabbed point near the mouse rather than
          // its corner.
          frame->FloatControlBar(this, POINT{point.x - m_dragStart.x, point.y - m_dragStart.y});
        }
      }
      result = 0;
      return TRUE;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture in any other way cancels the drag, and the bar stays where it was.
      m_bDragging = FALSE;
      break;
    default:
      break;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}
