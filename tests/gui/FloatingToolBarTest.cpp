// The tool bar dragged off the frame floats in a small window of its own, takes rows when that
// window is made narrow, keeps working and keeps its place while hidden, and docks again when
// dragged back over the frame.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "tests/gui/DigitizingDriver.h"
#include "tests/support/Screenshot.h"
#include "vellor/resources/resource.h"

namespace {

constexpr int kSeparator = 4;  // the item after Load Bitmap

// A drag of the bar from its separator to a screen point, as the mouse gives it.
bool DragToolBar(ProgramUnderTest& program, HWND toolBar, POINT screen) {
  RECT item = {};
  if (!ToolBarItemRect(program, toolBar, kSeparator, item)) return false;
  const POINT from = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  POINT to = screen;
  ::ScreenToClient(toolBar, &to);
  ::PostMessageA(toolBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  ::PostMessageA(toolBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  ::PostMessageA(toolBar, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  LetProgramSettle(program);
  return true;
}

RECT ClientOf(HWND window) {
  RECT client = {};
  ::GetClientRect(window, &client);
  return client;
}

}  // namespace

TEST(FloatingToolBar, FloatsWhenDraggedOffAndDocksWhenDraggedBack) {
  RemoveProgramSettings();
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  ::MoveWindow(frame, 10, 10, 700, 500, TRUE);
  LetProgramSettle(program);
  const HWND toolBar = ::GetDlgItem(frame, 0xE800);
  ASSERT_NE(toolBar, nullptr);
  RECT docked = {};
  ::GetWindowRect(toolBar, &docked);
  const LONG rowHeight = docked.bottom - docked.top;

  // Off the frame, to the right of it: a window of its own there, the panes up at the top.
  ASSERT_TRUE(DragToolBar(program, toolBar, POINT{900, 300}));
  const HWND floating = ::GetParent(toolBar);
  ASSERT_NE(floating, frame) << "the bar did not float";
  EXPECT_EQ(::GetAncestor(toolBar, GA_ROOT), floating);
  EXPECT_EQ(::GetWindow(floating, GW_OWNER), frame);
  EXPECT_TRUE(::IsWindowVisible(floating));
  RECT placed = {};
  ::GetWindowRect(floating, &placed);
  EXPECT_GT(placed.left, 760);
  EXPECT_LT(placed.left, 900);
  EXPECT_NEAR(placed.top, 300, 40);
  RECT panes = {};
  ::GetWindowRect(::GetDlgItem(frame, 0xE900), &panes);
  POINT panesTop = {panes.left, panes.top};
  ::ScreenToClient(frame, &panesTop);
  EXPECT_EQ(panesTop.y, 0) << "the panes did not take the bar's place";
  // One row, as wide as the buttons: the window fits the bar.
  const RECT wide = ClientOf(floating);
  EXPECT_LT(wide.bottom, 2 * rowHeight);
  EXPECT_GT(wide.right, 300);
  SaveArtifactWindowShot("tool-bar-floating", floating);

  // Narrow, the bar takes rows and the window their height.
  ::SetWindowPos(floating, nullptr, 0, 0, 110, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  LetProgramSettle(program);
  const RECT narrow = ClientOf(floating);
  EXPECT_LE(narrow.right, 110);
  EXPECT_GT(narrow.bottom, 3 * rowHeight);
  RECT bar = {};
  ::GetWindowRect(toolBar, &bar);
  EXPECT_EQ(bar.right - bar.left, narrow.right) << "the bar fills its window";
  EXPECT_EQ(bar.bottom - bar.top, narrow.bottom);
  SaveArtifactWindowShot("tool-bar-floating-narrow", frame, floating);

  // Its buttons still reach the frame's commands.
  const LRESULT about = ::SendMessageA(toolBar, TB_COMMANDTOINDEX, ID_APP_ABOUT, 0);
  RECT button = {};
  ASSERT_TRUE(ToolBarItemRect(program, toolBar, static_cast<int>(about), button));
  const LPARAM middle =
      MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ::PostMessageA(toolBar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  ::PostMessageA(toolBar, WM_LBUTTONUP, 0, middle);
  HWND box = WaitForDialog(program, "About VELLOR", kStartTimeoutMs);
  ASSERT_NE(box, nullptr) << "the floating bar's button did nothing";
  PressButton(box, IDOK);
  ASSERT_TRUE(WaitUntilGone(box));

  // A click on the floating bar leaves the frame the active window, for its keys.
  ::GetWindowRect(floating, &placed);
  ::SetForegroundWindow(frame);
  LetProgramSettle(program);
  RECT gap = {};
  ASSERT_TRUE(ToolBarItemRect(program, toolBar, kSeparator, gap));
  POINT onGap = {(gap.left + gap.right) / 2, (gap.top + gap.bottom) / 2};
  ::ClientToScreen(toolBar, &onGap);
  ::SetCursorPos(onGap.x, onGap.y);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, click, sizeof(INPUT));
  LetProgramSettle(program);
  EXPECT_EQ(::GetForegroundWindow(), frame);
  EXPECT_EQ(::GetParent(toolBar), floating) << "a click without a drag keeps the bar afloat";
  RECT clicked = {};
  ::GetWindowRect(floating, &clicked);
  EXPECT_EQ(clicked.left, placed.left) << "a click without a drag moved the window";
  EXPECT_EQ(clicked.top, placed.top);

  // View, Toolbar hides the window and brings it back where it was.
  ::GetWindowRect(floating, &placed);
  PostCommand(frame, ID_VIEW_TOOLBAR);
  LetProgramSettle(program);
  EXPECT_FALSE(::IsWindowVisible(floating));
  PostCommand(frame, ID_VIEW_TOOLBAR);
  LetProgramSettle(program);
  EXPECT_TRUE(::IsWindowVisible(floating));
  RECT again = {};
  ::GetWindowRect(floating, &again);
  EXPECT_EQ(again.left, placed.left);
  EXPECT_EQ(again.top, placed.top);

  // Back over the frame near its left edge: docked on the left, upright, the window gone.
  POINT left = {5, 200};
  ::ClientToScreen(frame, &left);
  ASSERT_TRUE(DragToolBar(program, toolBar, left));
  EXPECT_EQ(::GetParent(toolBar), frame);
  EXPECT_FALSE(::IsWindow(floating));
  ::GetWindowRect(toolBar, &bar);
  EXPECT_GT(bar.bottom - bar.top, bar.right - bar.left) << "docked on the left, it stands upright";
  POINT barCorner = {bar.left, bar.top};
  ::ScreenToClient(frame, &barCorner);
  EXPECT_EQ(barCorner.x, 0);

  // Floated again and moved back by its title bar with the mouse: docked at the top.
  ASSERT_TRUE(DragToolBar(program, toolBar, POINT{900, 300}));
  const HWND second = ::GetParent(toolBar);
  ASSERT_NE(second, frame);
  RECT window = {};
  ::GetWindowRect(second, &window);
  POINT caption = {window.left + 20, window.top + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2};
  POINT target = {40, 10};
  ::ClientToScreen(frame, &target);
  ::SetForegroundWindow(second);
  ::SetCursorPos(caption.x, caption.y);
  INPUT press = {};
  press.type = INPUT_MOUSE;
  press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  ::SendInput(1, &press, sizeof press);
  for (int step = 1; step <= 10; ++step) {
    ::Sleep(30);
    ::SetCursorPos(caption.x + (target.x - caption.x) * step / 10,
                   caption.y + (target.y - caption.y) * step / 10);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    ::SendInput(1, &move, sizeof move);
  }
  INPUT release = {};
  release.type = INPUT_MOUSE;
  release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(1, &release, sizeof release);
  LetProgramSettle(program, 500);
  EXPECT_EQ(::GetParent(toolBar), frame) << "moved over the frame by its caption, it did not dock";
  EXPECT_FALSE(::IsWindow(second));
  ::GetWindowRect(toolBar, &bar);
  EXPECT_GT(bar.right - bar.left, bar.bottom - bar.top) << "docked at the top, it lies flat";
  ASSERT_TRUE(CloseProgram(program, frame));
}
