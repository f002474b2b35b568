// The main window's children: tool bar, status bar and the three panes in their splitters,
// the left column and the overview one and a half inches of the display.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/gui/GuiDriver.h"
#include "tests/support/Screenshot.h"

namespace {

int Width(HWND window) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  return rect.right - rect.left;
}

int Height(HWND window) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

RECT ScreenRect(HWND window) {
  RECT rect = {};
  ::GetWindowRect(window, &rect);
  return rect;
}

}  // namespace

TEST(WindowTree, ThreePanesInTwoSplittersWithTheLeftColumnOneAndAHalfInchesWide) {
  RemoveProgramSettings();
  ProgramUnderTest program;
  HWND frame = StartUntitled(program);
  ASSERT_NE(frame, nullptr);
  LetProgramSettle(program);

  HWND toolBar = ::GetDlgItem(frame, 0xE800);
  HWND statusBar = ::GetDlgItem(frame, 0xE801);
  HWND splitter = ::GetDlgItem(frame, 0xE900);
  ASSERT_TRUE(toolBar && statusBar && splitter);
  HWND leftColumn = ::GetDlgItem(splitter, 0xE900);
  HWND mainPane = ::GetDlgItem(splitter, 0xE901);
  ASSERT_TRUE(leftColumn && mainPane);
  HWND overview = ::GetDlgItem(leftColumn, 0xE900);
  HWND magnified = ::GetDlgItem(leftColumn, 0xE910);
  ASSERT_TRUE(overview && magnified);

  HDC display = ::CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  const int inchAndAHalf = 3 * ::GetDeviceCaps(display, LOGPIXELSX) / 2;
  ::DeleteDC(display);
  EXPECT_EQ(Width(leftColumn), inchAndAHalf);
  EXPECT_EQ(Height(overview), inchAndAHalf);
  // The magnified pane below the overview, the main pane to the right of the column.
  EXPECT_GT(ScreenRect(magnified).top, ScreenRect(overview).bottom - 1);
  EXPECT_GT(ScreenRect(mainPane).left, ScreenRect(leftColumn).right - 1);
  EXPECT_GT(Width(mainPane), Width(leftColumn));
  // The bars: tool bar on top, status bar at the bottom.
  EXPECT_LE(ScreenRect(toolBar).bottom, ScreenRect(splitter).top);
  EXPECT_GE(ScreenRect(statusBar).top, ScreenRect(splitter).bottom);
  SaveArtifactScreenshot("main-window-empty");
  EXPECT_TRUE(CloseProgram(program, frame));
}
