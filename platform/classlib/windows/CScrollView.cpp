/*
 * Keeps a scroll position inside an extent and matches the window's bars and drawing to it.
 * SetScrollSizes and window resizing lead to UpdateBars, which decides on the bars and corrects
 * the position. Scroll messages go through ScrollBy to ScrollToPosition, which limits the target
 * and moves the pixels already drawn. OnPrepareDC then shifts the drawing by the same position, so
 * painting agrees with what was moved.
 */
#include "platform/classlib/windows/CScrollView.h"

#include "platform/classlib/windows/CDC.h"
#include "platform/classlib/windows/WindowMessages.h"

BEGIN_MESSAGE_MAP(CScrollView, CViewWindow)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

LONG Clamp(LONG value, LONG low, LONG high) {
  // The lower bound is checked last and wins when high is below low. An extent smaller than the
  // window thus gives position 0 rather than a negative one.
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

}  // namespace

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
  (void)mapMode;  // pixels only
  m_totalSize = SIZE{total.cx > 0 ? total.cx : 0, total.cy > 0 ? total.cy : 0};
  m_pageSize = page;
  // An extent of 1000 gives a page of 100 and a line of 10. An extent of 50 gives a page of 5 and
  // a line of 0, which ScrollBy turns into a step of 1.
  if (m_pageSize.cx == 0) m_pageSize.cx = m_totalSize.cx / 10;
  if (m_pageSize.cy == 0) m_pageSize.cy = m_totalSize.cy / 10;
  m_lineSize = line;
  if (m_lineSize.cx == 0) m_lineSize.cx = m_pageSize.cx / 10;
  if (m_lineSize.cy == 0) m_lineSize.cy = m_pageSize.cy / 10;
  // Without a window the sizes are just stored; the bars follow with the first WM_SIZE.
  if (m_hWnd) UpdateBars();
}

SIZE CScrollView::VisibleSize() const {
  RECT client = {};
  GetClientRect(&client);
  return SIZE{client.right, client.bottom};
}

void CScrollView::UpdateBars() {
  // Showing or hiding a bar changes the client area and sends WM_SIZE, which comes back here
  // through OnSize. The flag stops that recursion.
  if (m_bInUpdateBars || !m_hWnd) return;
  m_bInUpdateBars = TRUE;
  // The room the window has without any bar.
  SIZE full = VisibleSize();
  const DWORD style = GetStyle();
  const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL);
  if (style & WS_VSCROLL) full.cx += barWidth;
  if (style & WS_HSCROLL) full.cy += barHeight;

  bool horizontal = m_totalSize.cx > full.cx;
  bool vertical = m_totalSize.cy > full.cy;
  // One bar can make the other necessary. With 200 by 200 pixels of room, bars 17 thick and an
  // extent of 300 by 190, the horizontal bar leaves 183 rows, so the vertical one is needed too.
  if (horizontal && !vertical) vertical = m_totalSize.cy > full.cy - barHeight;
  if (vertical && !horizontal) horizontal = m_totalSize.cx > full.cx - barWidth;
  const SIZE visible = {full.cx - (vertical ? barWidth : 0),
                        full.cy - (horizontal ? barHeight : 0)};

  const POINT before = m_scrollPosition;
  m_scrollPosition.x = horizontal ? Clamp(m_scrollPosition.x, 0, m_totalSize.cx - visible.cx) : 0;
  m_scrollPosition.y = vertical ? Clamp(m_scrollPosition.y, 0, m_totalSize.cy - visible.cy) : 0;

  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  info.nMin = 0;
  // nMax is inclusive. For an extent of 500 with 200 visible the range is 0 to 499, and the thumb
  // stops at 499 - 200 + 1 = 300, which is also the clamping limit above.
  info.nMax = m_totalSize.cx > 0 ? m_totalSize.cx - 1 : 0;
  // A page larger than the whole range means that there is nothing to scroll.
  info.nPage = static_cast<UINT>(horizontal ? visible.cx : m_totalSize.cx + 1);
  info.nPos = m_scrollPosition.x;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
  info.nMax = m_totalSize.cy > 0 ? m_totalSize.cy - 1 : 0;
  info.nPage = static_cast<UINT>(vertical ? visible.cy : m_totalSize.cy + 1);
  info.nPos = m_scrollPosition.y;
  ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
  ::ShowScrollBar(m_hWnd, SB_HORZ, horizontal);
  ::ShowScrollBar(m_hWnd, SB_VERT, vertical);
  m_bInUpdateBars = FALSE;
  // The position changed without ScrollWindow, so the old pixels are in the wrong place and the
  // whole view is repainted.
  if (before.x != m_scrollPosition.x || before.y != m_scrollPosition.y) Invalidate();
}

void CScrollView::ScrollToPosition(POINT position) {
  const SIZE visible = VisibleSize();
  position.x = Clamp(position.x, 0, m_totalSize.cx - visible.cx);
  position.y = Clamp(position.y, 0, m_totalSize.cy - visible.cy);
  // Old minus new, because the content moves against the position: going from 40 to 100 shifts the
  // pixels by -60.
  const int dx = m_scrollPosition.x - position.x;
  const int dy = m_scrollPosition.y - position.y;
  if (dx == 0 && dy == 0) return;
  m_scrollPosition = position;
  ::SetScrollPos(m_hWnd, SB_HORZ, position.x, TRUE);
  ::SetScrollPos(m_hWnd, SB_VERT, position.y, TRUE);
  ::ScrollWindow(m_hWnd, dx, dy, nullptr, nullptr);
  UpdateWindow();
}

void CScrollView::ScrollBy(int bar, UINT code) {
  const bool horizontal = bar == SB_HORZ;
  const LONG line = horizontal ? m_lineSize.cx : m_lineSize.cy;
  const LONG page = horizontal ? m_pageSize.cx : m_pageSize.cy;
  const LONG total = horizontal ? m_totalSize.cx : m_totalSize.cy;
  LONG position = horizontal ? m_scrollPosition.x : m_scrollPosition.y;
  switch (code) {
    case SB_LINEUP:
      position -= line > 0 ? line : 1;
      break;
    case SB_LINEDOWN:
      position += line > 0 ? line : 1;
      break;
    case SB_PAGEUP:
      position -= page > 0 ? page : 1;
      break;
    case SB_PAGEDOWN:
      position += page > 0 ? page : 1;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      // This lies past the last valid position; ScrollToPosition brings it back to the extent less
      // the visible size.
      position = total;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      // The scroll message carries just 16 bits of position, so the full tracking value is asked
      // of the bar.
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(m_hWnd, bar, &info);
      position = info.nTrackPos;
      break;
    }
    default:
      return;
  }
  POINT target = m_scrollPosition;
  (horizontal ? target.x : target.y) = position;
  ScrollToPosition(target);
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
  (void)type;
  (void)cx;
  (void)cy;
  UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT position) {
  (void)position;
  ScrollBy(SB_HORZ, code);
}

void CScrollView::OnVScroll(UINT code, UINT position) {
  (void)position;
  ScrollBy(SB_VERT, code);
}

void CScrollView::OnPrepareDC(CDC* pDC) {
  // At scroll position 100, a point drawn at y = 150 appears at row 50 of the window.
  pDC->SetViewportOrg(-m_scrollPosition.x, -m_scrollPosition.y);
}
