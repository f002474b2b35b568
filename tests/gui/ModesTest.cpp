// The Mode commands and the colour map: Abort at the progress window leaves no map and the
// mode as it was; Centroid chosen twice builds the map once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/gui/DigitizingDriver.h"
#include "tests/gui/PlotTest.h"
#include "tests/support/WindowProbe.h"

namespace {

constexpr UINT kModeManual = 32773;
constexpr UINT kModeCentroid = 32771;
constexpr UINT kModeAutoLine = 32772;

class Modes : public PlotTest {
 protected:
  Modes() : PlotTest("vellor-modes") {}
  void SetUp() override {
    PlotTest::SetUp();
    if (HasFatalFailure()) return;
    // The calibration's own build is aborted: the picture has no colour map afterwards.
    Watch(true);
    ASSERT_TRUE(CalibrateByClicks(m_program, m_panes.main, kPlotCalibration));
    ASSERT_EQ(ProgressWindowsSeen(m_program.ProcessHandle()), 1);
  }
  void Watch(bool abort) {
    std::string error;
    ASSERT_TRUE(WatchProgressWindows(m_program.ProcessHandle(), m_frame, abort, error)) << error;
  }
  // The Mode command that is checked; 0 when none is, or when they are not all enabled.
  UINT CheckedMode() {
    const WindowReport report = Probe();
    UINT checked = 0;
    for (UINT id : {kModeManual, kModeCentroid, kModeAutoLine}) {
      const ProbedMenuItem* item = report.Item(id);
      if (!item || !item->enabled) return 0;
      if (item->checked) checked = id;
    }
    return checked;
  }
  void Choose(UINT mode) {
    PostCommand(m_frame, mode);
    LetProgramSettle(m_program);
  }

  // The cursor the program shows with the real mouse over the main pane.
  int CursorOverPicture() {
    POINT over = {150, 100};
    ::ClientToScreen(m_panes.main, &over);
    ::SetCursorPos(over.x, over.y);
    ::mouse_event(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
    LetProgramSettle(m_program, 200);
    return CurrentProgramCursor(m_program.ProcessHandle());
  }
};

}  // namespace

TEST_F(Modes, AbortAtTheProgressWindowKeepsTheModeAndLeavesNoMap) {
  for (UINT mode : {kModeCentroid, kModeAutoLine}) {
    Choose(mode);
    EXPECT_EQ(CheckedMode(), kModeManual) << mode;
  }
  // Each try built anew: there was no map to keep.
  EXPECT_EQ(ProgressWindowsSeen(m_program.ProcessHandle()), 3);
  // A right click in Manual mode still takes its point without a map.
  PostRightClick(m_panes.main, POINT{100, 80});
  LetProgramSettle(m_program);
  EXPECT_EQ(ScreenPixel(m_panes.main, POINT{95, 80}), RGB(0, 0, 255));
}

TEST_F(Modes, CentroidChosenTwiceBuildsTheMapOnce) {
  Watch(false);
  Choose(kModeCentroid);
  EXPECT_EQ(CheckedMode(), kModeCentroid);
  Choose(kModeCentroid);
  EXPECT_EQ(CheckedMode(), kModeCentroid);
  Choose(kModeManual);
  EXPECT_EQ(CheckedMode(), kModeManual);
  Choose(kModeAutoLine);
  EXPECT_EQ(CheckedMode(), kModeAutoLine);
  Choose(kModeCentroid);
  EXPECT_EQ(CheckedMode(), kModeCentroid);
  EXPECT_EQ(ProgressWindowsSeen(m_program.ProcessHandle()), 1);
}

TEST_F(Modes, EachModeShowsItsCursor) {
  Watch(false);
  EXPECT_EQ(CursorOverPicture(), 1) << "the cross in Manual mode";
  Choose(kModeCentroid);
  EXPECT_EQ(CursorOverPicture(), 112);
  Choose(kModeAutoLine);
  EXPECT_EQ(CursorOverPicture(), 114);
  Choose(kModeManual);
  EXPECT_EQ(CursorOverPicture(), 1);
}
