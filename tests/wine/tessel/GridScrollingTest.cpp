// Scrolling the grid's window with its scroll bars, and the scroll bars that the table's shape
// sets up.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "GridWindowTest.h"

namespace {

// The control as the screen shows it, its scroll bars included.
Pixels ScreenPixels(HWND window) {
  RECT box = {};
  ::GetWindowRect(window, &box);
  Pixels pixels;
  pixels.width = box.right - box.left;
  pixels.height = box.bottom - box.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, box.left, box.top, SRCCOPY);
  ::GdiFlush();
  const uint32_t* words = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < pixels.width * pixels.height; ++i) pixels.data.push_back(words[i] & 0xFFFFFF);
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return pixels;
}

class GridScrollingTest : public GridWindowTest {
 protected:
  int Position(int bar) const { return ::GetScrollPos(Control(), bar); }
  bool BarShown(int bar) const {
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    ::GetScrollBarInfo(Control(), bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &info);
    return (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
  }
};

TEST_F(GridScrollingTest, VerticalScrollingByLinePageAndEnds) {
  FillTable(2, 40, 60);
  Activate();
  const int end = 40 * rowHeight;
  int low = -1, high = -1;
  ::GetScrollRange(Control(), SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, end);
  struct Step {
    WORD code;
    WORD thumb;
    int expected;
  } steps[] = {
      {SB_LINEUP, 0, 0},
      {SB_LINEDOWN, 0, rowHeight},
      {SB_PAGEDOWN, 0, rowHeight + 200},
      {SB_PAGEUP, 0, rowHeight},
      {SB_PAGEUP, 0, 0},
      {SB_BOTTOM, 0, end},
      {SB_LINEDOWN, 0, end},  // the last row may go up to the top edge, no further
      {SB_TOP, 0, 0},
      {SB_THUMBTRACK, 150, 0},  // the view waits for the thumb's release
      {SB_THUMBPOSITION, 150, 150},
      {SB_ENDSCROLL, 0, 150},
  };
  for (const Step& step : steps) {
    Scroll(WM_VSCROLL, step.code, step.thumb);
    EXPECT_EQ(Position(SB_VERT), step.expected) << "code " << step.code;
  }
}

TEST_F(GridScrollingTest, HorizontalScrollingByColumnWidthAndControlWidth) {
  FillTable(10, 2, 60);
  Activate();
  const int end = 10 * 60 + 1;
  struct Step {
    WORD code;
    int expected;
  } steps[] = {
      {SB_LINERIGHT, 60}, {SB_PAGERIGHT, 360}, {SB_LINELEFT, 300},
      {SB_RIGHT, end},    {SB_PAGERIGHT, end}, {SB_LEFT, 0},
  };
  for (const Step& step : steps) {
    Scroll(WM_HSCROLL, step.code);
    EXPECT_EQ(Position(SB_HORZ), step.expected) << "code " << step.code;
  }
  EXPECT_FALSE(BarShown(SB_VERT));
  EXPECT_TRUE(BarShown(SB_HORZ));
}

TEST_F(GridScrollingTest, ATableAsHighAsTheControlShowsTheBarOnePixelMoreHidesIt) {
  const int rows = 5;
  for (int extra : {0, 1}) {
    container.reset();
    container = std::make_unique<GridContainer>(RECT{10, 10, 400, 10 + rows * rowHeight + extra});
    ASSERT_EQ(container->Create(), S_OK);
    FillTable(2, rows, 60);
    Activate();
    EXPECT_EQ(BarShown(SB_VERT), extra == 0)
        << "control " << extra << " pixel higher than the table";
  }
}

TEST_F(GridScrollingTest, ChangingTheColumnWidthScrollsBackToTheTopLeft) {
  FillTable(10, 40, 60);
  Activate();
  Scroll(WM_VSCROLL, SB_PAGEDOWN);
  Scroll(WM_HSCROLL, SB_PAGERIGHT);
  ASSERT_NE(Position(SB_VERT), 0);
  ASSERT_NE(Position(SB_HORZ), 0);
  // The same column count changes nothing, not even the positions.
  ASSERT_EQ(container->Grid()->put_colcount(10), S_OK);
  EXPECT_NE(Position(SB_VERT), 0);
  ASSERT_EQ(container->Grid()->put_colwidth(45), S_OK);
  EXPECT_EQ(Position(SB_VERT), 0);
  EXPECT_EQ(Position(SB_HORZ), 0);
  int low = -1, high = -1;
  ::GetScrollRange(Control(), SB_HORZ, &low, &high);
  EXPECT_EQ(high, 10 * 45 + 1);
}

// A scroll message carries 16 bits of the thumb's place; a table higher than that is still
// scrolled to where the user lets go of the thumb.
TEST_F(GridScrollingTest, DraggingTheThumbOfAVeryHighTableGoesWhereItIsReleased) {
  const LONG rows = 200000 / rowHeight;
  FillTable(2, rows, 60);
  Activate();
  const int end = rows * rowHeight;
  ASSERT_GT(end, 0xFFFF);
  SCROLLBARINFO bar = {};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(::GetScrollBarInfo(Control(), OBJID_VSCROLL, &bar));
  const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
  const int from = bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  // Two thirds down the bar: far beyond 16 bits of the table's height.
  const int to = bar.rcScrollBar.top + (bar.rcScrollBar.bottom - bar.rcScrollBar.top) * 2 / 3;
  auto move = [](int screenX, int screenY, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = screenX * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screenY * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    ::SendInput(1, &input, sizeof input);
  };
  ::SetForegroundWindow(container->Window());
  move(x, from, 0);
  container->Pump();
  move(x, from, MOUSEEVENTF_LEFTDOWN);
  for (int y = from; y <= to; y += 10) move(x, y, 0);
  move(x, to, 0);
  move(x, to, MOUSEEVENTF_LEFTUP);
  // The scroll bar tracks the drag in a loop of its own until the button is released.
  for (int i = 0; i < 20; ++i) {
    container->Pump();
    ::Sleep(10);
  }
  EXPECT_GT(Position(SB_VERT), 0xFFFF);
  EXPECT_LT(Position(SB_VERT), end);
  // The thumb stays where it was let go.
  ASSERT_TRUE(::GetScrollBarInfo(Control(), OBJID_VSCROLL, &bar));
  EXPECT_NEAR(bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2, to, 3);
}

// A script filling a shown grid: the bars appear, grow and go back to the top left put by put,
// and the paints after the puts draw what a grid filled before it was shown draws.
TEST_F(GridScrollingTest, AGridFilledWhileShownLooksAsOneFilledBeforeItWasShown) {
  FillTable(3, 2, 60);
  Activate();
  container->Pump();
  Izelctl* grid = container->Grid();
  for (LONG r = 0; r < 25; ++r)
    for (LONG c = 0; c < 3; ++c) ASSERT_EQ(grid->put_Value(c, r, 10.0 * r + c), S_OK);
  Scroll(WM_VSCROLL, SB_PAGEDOWN);
  ASSERT_NE(Position(SB_VERT), 0);
  ASSERT_EQ(grid->put_colcount(8), S_OK);
  Scroll(WM_HSCROLL, SB_PAGERIGHT);
  ASSERT_NE(Position(SB_HORZ), 0);
  for (LONG r = 0; r < 40; ++r)
    for (LONG c = 0; c < 8; ++c) ASSERT_EQ(grid->put_Value(c, r, 10.0 * r + c), S_OK);
  container->Pump();
  ::UpdateWindow(Control());
  const Pixels filledWhileShown = ScreenPixels(Control());
  int low = -1, high = -1;
  ::GetScrollRange(Control(), SB_VERT, &low, &high);
  EXPECT_EQ(high, 40 * rowHeight);
  EXPECT_EQ(Position(SB_VERT), 0);
  EXPECT_EQ(Position(SB_HORZ), 0);
  EXPECT_TRUE(BarShown(SB_VERT));
  EXPECT_TRUE(BarShown(SB_HORZ));

  container.reset();
  container = std::make_unique<GridContainer>();
  ASSERT_EQ(container->Create(), S_OK);
  FillTable(8, 40, 60);
  Activate();
  container->Pump();
  ::UpdateWindow(Control());
  EXPECT_TRUE(ScreenPixels(Control()) == filledWhileShown);
}

}  // namespace
