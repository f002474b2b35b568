// The frame's layout: the tool bar docks on every side and follows a drag, the splitter's bars
// move with the mouse, the scrolling view maps device to logical positions.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CDocument.h"
#include "platform/classlib/windows/CViewWindow.h"
#include "platform/classlib/windows/CClientDC.h"
#include "platform/classlib/windows/CFrameWnd.h"
#include "platform/classlib/windows/CScrollView.h"
#include "platform/classlib/windows/CSplitterWnd.h"
#include "platform/classlib/windows/CStatusBar.h"
#include "platform/classlib/windows/CToolBar.h"
#include "tests/wine/shell/TestApplication.h"
#include "tests/wine/shell/ShellTestResources.h"

namespace {

// Builds a real frame window with a tool bar, a status bar and a two-pane splitter, then moves its
// parts and measures where they end up. The fixture loads the frame around a document, and
// creating the frame makes the bars and the panes. The tests dock the bar through calls and mouse
// messages, drag the splitter's bar, and scroll the right-hand view. Messages are sent straight to
// the windows, so the real mouse and a message loop are not needed.
class PlainView : public CViewWindow {};

class ScrollingView : public CScrollView {};

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points turns them into
// the frame's client coordinates, where the tests compare bars and panes.
RECT ClientRectIn(HWND window, HWND frame) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A frame with a tool bar and a status bar around a splitter of two plain views.
class BarsFrame : public CFrameWnd {
 public:
  CToolBar m_toolBar;
  CStatusBar m_statusBar;
  CSplitterWnd m_splitter;

 protected:
  // A result of -1 makes the window's creation fail, so LoadFrame reports a bar that could not be
  // made. Both bars exist before the tool bar is docked.
  int OnCreate(LPCREATESTRUCT cs) override {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    static const UINT indicators[] = {0};
    if (!m_toolBar.Create(this) || !m_toolBar.LoadToolBar(IDR_TEST_FRAME)) return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 1)) return -1;
    // The bar and the frame both state the sides they allow, and here both allow all four.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // No side is named, and the first test expects to find the bar at the top.
    DockControlBar(&m_toolBar);
    return 0;
  }
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override {
    (void)cs;
    // One row of two columns. The scrolling view must stay in column 1, where its test looks for
    // it and casts it.
    return m_splitter.CreateStatic(this, 1, 2) &&
           m_splitter.CreateView(
               0, 0, [] { return new PlainView; }, SIZE{100, 100}, context) &&
           m_splitter.CreateView(
               0, 1, [] { return new ScrollingView; }, SIZE{100, 100}, context);
  }
};

class BarsAndPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    CCreateContext context;
    context.m_pDocument = &m_document;
    m_frame = new BarsFrame;
    ASSERT_TRUE(m_frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    // A fixed size keeps the positions used in the drags inside the window. The client area is
    // read after the move, as the checks measure against its edges.
    m_frame->MoveWindow(0, 0, 640, 480);
    ::GetClientRect(m_frame->m_hWnd, &m_client);
  }
  void TearDown() override { m_frame->DestroyWindow(); }

  // Declared first, so the application object exists before the document and outlives it.
  TestApplication m_app;
  CDocument m_document;
  BarsFrame* m_frame = nullptr;
  RECT m_client = {};
};

}  // namespace

TEST_F(BarsAndPanes, ToolBarDocksOnEverySideAndThePanesTakeTheRest) {
  const HWND frame = m_frame->m_hWnd;
  const HWND toolBar = m_frame->m_toolBar.m_hWnd;
  const HWND panes = m_frame->m_splitter.m_hWnd;
  const RECT status = ClientRectIn(m_frame->m_statusBar.m_hWnd, frame);
  EXPECT_EQ(status.bottom, m_client.bottom);

  RECT top = ClientRectIn(toolBar, frame);
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.right - top.left, m_client.right);
  EXPECT_EQ(ClientRectIn(panes, frame).top, top.bottom);

  m_frame->DockControlBar(&m_frame->m_toolBar, CBRS_ALIGN_LEFT);
  const RECT left = ClientRectIn(toolBar, frame);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.top, 0);
  // An upright bar ends where the status bar begins, so the status bar keeps the frame's full
  // width.
  EXPECT_EQ(left.bottom, status.top);
  EXPECT_LT(left.right - left.left, left.bottom - left.top);  // upright
  EXPECT_EQ(ClientRectIn(panes, frame).left, left.right);

  m_frame->DockControlBar(&m_frame->m_toolBar, CBRS_ALIGN_BOTTOM);
  const RECT bottom = ClientRectIn(toolBar, frame);
  EXPECT_EQ(bottom.bottom, status.top);  // the status bar stays outermost
  EXPECT_EQ(ClientRectIn(panes, frame).bottom, bottom.top);

  // A drag from the bar's empty end to the right edge docks it there.
  RECT item = {};
  ::SendMessageA(toolBar, TB_GETITEMRECT, m_frame->m_toolBar.GetCount() - 1,
                 reinterpret_cast<LPARAM>(&item));
  // A point 20 pixels to the right of the last button, halfway down it, where the press hits the
  // bar and no button.
  const POINT empty = {item.right + 20, (item.top + item.bottom) / 2};
  ::SendMessageA(toolBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(empty.x, empty.y));
  // Mouse messages carry positions relative to the window that gets them, so the drop point is
  // mapped from the frame to the bar. The bar lies at the bottom, so the mapped y is negative and
  // must be read back as a signed 16-bit value.
  POINT drop = {m_client.right - 3, m_client.bottom / 2};
  ::MapWindowPoints(frame, toolBar, &drop, 1);
  ::SendMessageA(toolBar, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  EXPECT_EQ(m_frame->m_toolBar.GetDockSide(), CBRS_ALIGN_RIGHT);
  const RECT right = ClientRectIn(toolBar, frame);
  EXPECT_EQ(right.right, m_client.right);
  EXPECT_EQ(ClientRectIn(panes, frame).right, right.left);
}

TEST_F(BarsAndPanes, SplitterBarFollowsTheMouseAndKeepsTheMinimum) {
  CSplitterWnd& splitter = m_frame->m_splitter;
  // Column 0 gets a width of 120 and a minimum of 30. RecalcLayout then applies them to the panes.
  splitter.SetColumnInfo(0, 120, 30);
  splitter.RecalcLayout();
  const HWND first = splitter.GetPane(0, 0)->m_hWnd;
  RECT pane = {};
  ::GetWindowRect(first, &pane);
  ASSERT_EQ(pane.right - pane.left, 120);

  // The bar lies just right of the first pane.
  POINT bar = {0, 50};
  ::MapWindowPoints(first, splitter.m_hWnd, &bar, 1);
  // The pane's left edge plus its width of 120 is where the bar starts, and 3 more pixels land on
  // it.
  bar.x += 120 + 3;
  ::SendMessageA(splitter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  ::SendMessageA(splitter.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + 60, bar.y));
  ::SendMessageA(splitter.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(bar.x + 60, bar.y));
  ::GetWindowRect(first, &pane);
  // A drag of 60 takes the width from 120 to about 180. The 3 pixels allow for where on the bar it
  // was gripped.
  EXPECT_NEAR(pane.right - pane.left, 180, 3);

  ::SendMessageA(splitter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x + 60, bar.y));
  ::SendMessageA(splitter.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, bar.y));
  ::SendMessageA(splitter.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, bar.y));
  ::GetWindowRect(first, &pane);
  // The second drag grips the bar at its new place and pulls it to x = 5, which would leave less
  // than the minimum, so the pane stops at exactly 30.
  EXPECT_EQ(pane.right - pane.left, 30);
}

TEST_F(BarsAndPanes, ScrollingViewMapsDeviceToLogicalPositions) {
  auto* view = dynamic_cast<ScrollingView*>(m_frame->m_splitter.GetPane(0, 1));
  ASSERT_NE(view, nullptr);
  view->SetScrollSizes(MM_TEXT, SIZE{2000, 1000});
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(::GetScrollInfo(view->m_hWnd, SB_HORZ, &info));
  // The range runs from 0 and includes its last value, so an extent of 2000 ends at 1999.
  EXPECT_EQ(info.nMax, 1999);
  RECT client = {};
  view->GetClientRect(&client);
  EXPECT_EQ(static_cast<LONG>(info.nPage), client.right);

  // A page is a tenth of the extent, a line a tenth of a page.
  view->SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
  view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  // Across, a page is 2000 / 10 = 200. Down, a line is 1000 / 10 / 10 = 10.
  EXPECT_EQ(view->GetScrollPosition().x, 200);
  EXPECT_EQ(view->GetScrollPosition().y, 10);
  CClientDC dc(view);
  // Puts the scroll position into the context. Without it DPtoLP would give (10, 10) back
  // unchanged.
  view->OnPrepareDC(&dc);
  POINT point = {10, 10};
  dc.DPtoLP(&point);
  // 10 on the device plus 200 scrolled is 210 across, and 10 plus 10 is 20 down.
  EXPECT_EQ(point.x, 210);
  EXPECT_EQ(point.y, 20);

  // The position never passes the end of the extent.
  view->SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
  // At the end the last page fills the window, so the position stops one client width short of
  // 2000.
  EXPECT_EQ(view->GetScrollPosition().x, 2000 - client.right);
  // An extent smaller than the window leaves nothing to scroll, so the old position has to fall
  // back to 0.
  view->SetScrollSizes(MM_TEXT, SIZE{10, 10});
  EXPECT_EQ(view->GetScrollPosition().x, 0);
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}
