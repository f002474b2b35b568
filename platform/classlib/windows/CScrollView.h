#pragma once
#include "platform/classlib/windows/CViewWindow.h"

// A view larger than its window: scroll bars, and drawing moved by the scroll position. The
// mapping is plain pixels (MM_TEXT), so logical and device units are the same.
class CScrollView : public CViewWindow {
 public:
  // The extent of the view; a page defaults to a tenth of the extent and a line to a tenth of
  // a page.
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
  SIZE GetTotalSize() const { return m_totalSize; }
  POINT GetScrollPosition() const { return m_scrollPosition; }
  POINT GetDeviceScrollPosition() const { return m_scrollPosition; }
  void ScrollToPosition(POINT position);

  void OnPrepareDC(CDC* pDC) override;

 protected:
  void OnSize(UINT type, int cx, int cy);
  void OnHScroll(UINT code, UINT position);
  void OnVScroll(UINT code, UINT position);
  // Shows the bars the extent needs in the window's size and keeps the position inside.
  void UpdateBars();

  DECLARE_MESSAGE_MAP()

 private:
  void ScrollBy(int bar, UINT code);
  SIZE VisibleSize() const;

  SIZE m_totalSize = {0, 0};
  SIZE m_pageSize = {0, 0};
  SIZE m_lineSize = {0, 0};
  POINT m_scrollPosition = {0, 0};
  BOOL m_bInUpdateBars = FALSE;
};
